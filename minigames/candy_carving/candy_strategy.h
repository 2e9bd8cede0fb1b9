#pragma once

#include "bot/challenge_strategy.h"

namespace bf {

// Candy carving: picks the first case, then cuts in held bursts. To win it lets go before the
// hold timer fills and stops the force bar inside its good zone; to lose it holds on past the
// limit, or stops the bar outside the zone when a piece comes first.
class CandyStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;
};

}  // namespace bf
