#pragma once

#include "bot/challenge_strategy.h"

namespace bf {

// The push-off: to win, drum on the screen faster than the force drains, from the start of
// the push to its end; to lose, never touch it and let the opponents push the team off.
class PushOffStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;
};

}  // namespace bf
