#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace bf {

// Shows and hides the tutorial overlays: 0 the hats tutorial, 1 the playground tutorial.
class TutorialControllerUI : public Behaviour {
  BF_COMPONENT(TutorialControllerUI, Behaviour)

  std::vector<Ref<SceneObject>> _tutorialUIs;

  void ShowTutorialUI(bool t, int id);
  void HideAll();
};

}  // namespace bf
