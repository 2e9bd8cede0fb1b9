/*
 * Turns the end of a press into a move request, provided the pane outlives its own action.
 */
#include "minigames/shared/bridge_glass.h"

namespace bf {

Ref<GlassPaneGame> GlassPaneGame::Instance;

void BridgeGlass::OnRelease() {
  Ref<SceneObject> self(Object());
  if (OnMouseClick) OnMouseClick(Object());
  // The action may have destroyed this pane, and then its object must not be touched again.
  if (!self) return;
  if (GlassPaneGame* game = GlassPaneGame::Instance.Get()) game->TryToMoveTo(Object());
}

}  // namespace bf
