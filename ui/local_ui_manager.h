#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace bf {

// The per-scene counterpart of the UI manager: names the scene's HUD and its instructions.
class LocalUIManager : public Behaviour {
  BF_COMPONENT(LocalUIManager, Behaviour)

  static Ref<LocalUIManager> Instance;

  std::string _instructionsText;
  Ref<SceneObject> GameUI;

  void OnCreate() override { Instance = Ref<LocalUIManager>(this); }
  void OnFirstFrame() override;
};

}  // namespace bf
