#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// One case of the memory game: child 0 is the lid, child 1 the cookie. A press opens it when
// it is closed and may be clicked, and hands it to the scene's case-find manager.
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
