#include "ui/local_ui_manager.h"

#include "ui/ui_manager.h"

namespace bf {

Ref<LocalUIManager> LocalUIManager::Instance;

void LocalUIManager::OnFirstFrame() {
  if (auto* ui = FindByType<UIManager>()) ui->SetInstructionsText(_instructionsText);
}

}  // namespace bf
