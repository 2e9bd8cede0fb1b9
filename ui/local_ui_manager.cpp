/*
 * Hands the scene's instructions and start text height to the UI manager once, at the first frame.
 */
#include "ui/local_ui_manager.h"

namespace bf {

Ref<LocalUIManager> LocalUIManager::Instance;

void LocalUIManager::OnFirstFrame() {
  auto* ui = FindByType<UIManager>();
  if (!ui) return;
  ui->SetInstructionsText(_instructionsText);
  ui->PlaceStartText(startTextY);
}

}  // namespace bf
