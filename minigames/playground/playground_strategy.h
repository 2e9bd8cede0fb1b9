#pragma once

#include "bot/challenge_strategy.h"

namespace bf {

// The playground: buys every object the money pays for, dismisses the hint, and goes back to
// the challenges.
class PlaygroundStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  bool leaving_ = false;
};

}  // namespace bf
