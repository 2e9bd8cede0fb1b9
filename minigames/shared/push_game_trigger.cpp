/*
 * Filters what enters a zone by object name and hands the matches to the callback; with no
 * callback set, an entry is only logged.
 */
#include "minigames/shared/push_game_trigger.h"

#include <string>

#include "platform/physics/collider.h"

namespace bf {

void PushGameTrigger::OnTriggerEnter(Collider& other) {
  SceneObject& entering = other.Object();
  Log("Entering PushGameTrigger" + entering.Name() + " (SceneObject)");
  const std::string& name = entering.Name();
  // A case-sensitive match anywhere in the name: "AI 7" and "Player" both pass, "player" does not.
  bool contestant =
      name.find("AI") != std::string::npos || name.find("Player") != std::string::npos;
  if (!contestant || !OnColliderEnterAction) return;
  // From a copy: the callback may replace itself.
  std::function<void(SceneObject&)> report = OnColliderEnterAction;
  report(entering);
}

}  // namespace bf
