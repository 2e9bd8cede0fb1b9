#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "ui/ui_manager.h"

namespace bf {

// The per-scene counterpart of the UI manager: names the scene's HUD and its instructions.
class LocalUIManager : public Behaviour {
  BF_COMPONENT(LocalUIManager, Behaviour)

  static Ref<LocalUIManager> Instance;

  std::string _instructionsText;
  // Where the start menu's call to tap stands in this scene, clear of what the player must see.
  float startTextY = UIManager::kStartTextY;
  Ref<SceneObject> GameUI;

  void OnCreate() override { Instance = Ref<LocalUIManager>(this); }
  void OnFirstFrame() override;
};

}  // namespace bf
