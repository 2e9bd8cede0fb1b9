#pragma once

#include <vector>

#include "bot/challenge_strategy.h"
#include "platform/core/ref.h"

namespace bf {

class SceneObject;

// The glass bridge, played by someone who watches the reveal: it notes the panes as they turn
// green, in order, and once every row has shown its pane crosses by the buttons, a jump after
// the camera has settled behind the player. To lose it crosses half the bridge, then presses
// the other pane of the next row.
class GlassBridgeStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  std::vector<Ref<SceneObject>> revealed_;
};

}  // namespace bf
