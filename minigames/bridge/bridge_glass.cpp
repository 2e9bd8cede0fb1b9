/*
 * Reports a released glass to its click callback, then, if the glass still exists, asks BridgeGame
 * to move there.
 */
#include "minigames/bridge/bridge_glass.h"

#include "minigames/bridge/bridge_game.h"

namespace bf {

void BridgeGlass::OnRelease() {
  Ref<SceneObject> self(Object());
  if (OnMouseClick) OnMouseClick(Object());
  if (!self) return;
  if (BridgeGame* game = BridgeGame::Instance.Get()) game->TryToMoveTo(Object());
}

}  // namespace bf
