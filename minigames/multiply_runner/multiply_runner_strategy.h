#pragma once

#include "bot/challenge_strategy.h"
#include "platform/core/math.h"

namespace bf {

// The multiply runner: keeps a finger down the whole run and steers with it. To win it runs
// through the gate of each pair that leaves the larger crowd; to lose, through the bad gate of
// a pair, or between the two gates when both are good.
class MultiplyRunnerStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  Vec2 finger_{540, 1500};
};

}  // namespace bf
