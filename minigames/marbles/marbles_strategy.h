#pragma once

#include "bot/bot_context.h"
#include "bot/challenge_strategy.h"

namespace bf {

class MarbleThrowManager;

// The marble throw: works out from the physics how long a touch throws the waiting marble
// into the hole (a touch's length sets the throw's speed, the rolling sets how far that
// speed carries: a throw that would stop over the hole drops into it), and flicks every
// marble that long to win, or jabs each one so fast that it flies over the hole, to lose.
class MarblesStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  // Seconds of touch for the goal's throw; 0 when the scene lacks what it takes.
  double TouchSeconds(const MarbleThrowManager& manager, BotGoal goal, double frame) const;

  double touchSeconds_ = 0;
};

}  // namespace bf
