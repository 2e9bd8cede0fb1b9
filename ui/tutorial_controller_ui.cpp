#include "ui/tutorial_controller_ui.h"

#include <string>

#include "ui/cutout_mask_ui.h"

namespace bf {

void TutorialControllerUI::ShowTutorialUI(bool t, int id) {
  if (id < 0 || static_cast<size_t>(id) >= _tutorialUIs.size()) {
    Log("No tutorial overlay " + std::to_string(id));
    return;
  }
  SceneObject* overlay = _tutorialUIs[static_cast<size_t>(id)].Get();
  if (!overlay) return;
  overlay->SetActive(t);
  // Switching the cut-out off and on makes the UI fetch its material anew, so the hole
  // matches the mask as the overlay appears.
  if (auto* cutout = overlay->GetInChildren<CutoutMaskUI>()) {
    cutout->enabled = false;
    cutout->enabled = true;
  }
}

void TutorialControllerUI::HideAll() {
  for (size_t id = 0; id < _tutorialUIs.size(); ++id)
    ShowTutorialUI(false, static_cast<int>(id));
}

}  // namespace bf
