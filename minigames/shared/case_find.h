#pragma once

#include "flow/local_gamebase.h"
#include "platform/core/behaviour.h"

namespace bf {

// A challenge that a case opened by a press is handed to (the case-find memory game).
class CaseChooser : public LocalGamebase {
  BF_COMPONENT(CaseChooser, LocalGamebase)

  virtual void ChooseCase(SceneObject& go) = 0;
};

// One case of the memory game: child 0 is the lid, child 1 the cookie. A press opens it when
// it is closed and may be clicked, and hands it to the scene's CaseChooser.
class CaseFind : public Behaviour {
  BF_COMPONENT(CaseFind, Behaviour)

  int CaseTextureID = -1;
  bool isOpen = false;
  bool CanClick = false;
  Vec3 startLocation{0, 0, 0};
  bool alreadyUsedStart = false;

  void OnFirstFrame() override;
  void OnPress() override;

  void Open(bool open, bool fromClick);

 private:
  void RecordStart();
};

}  // namespace bf
