#include "minigames/multiply_runner/crowd_count.h"

#include <string>

#include "minigames/multiply_runner/multiply_game.h"
#include "platform/ui/label.h"

namespace bf {

void CrowdCount::OnFrame() {
  Label* text = label.Get();
  MultiplyGame* runner = game.Get();
  if (!text || !runner) return;
  text->enabled = static_cast<bool>(player);
  int n = static_cast<int>(runner->spawnedAI.size());
  // A new text only when the count changes.
  if (n == shown_) return;
  shown_ = n;
  text->text = std::to_string(n);
}

}  // namespace bf
