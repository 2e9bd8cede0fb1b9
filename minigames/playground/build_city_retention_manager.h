#pragma once

#include <vector>

#include "flow/local_gamebase.h"

namespace bf {

class BuildCityProtectorsManager;
class Button;

// The playground: no challenge, objects bought with money, saved and restored; the first
// continue reports that the player entered it.
class BuildCityRetentionManager : public LocalGamebase {
  BF_COMPONENT(BuildCityRetentionManager, LocalGamebase)

  Ref<Button> _goBackButton;
  Ref<Button> _continueButton;
  Ref<SceneObject> _continueTutUI;
  std::vector<Ref<BuildCityProtectorsManager>> _objs;

  void StartGame() override {}
  void OnFirstFrame() override;

  void LoadObjs();
  void SaveObjs();

 private:
  void OnGoBack();
  void OnContinue();
};

}  // namespace bf
