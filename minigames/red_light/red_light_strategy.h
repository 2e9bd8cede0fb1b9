#pragma once

#include "bot/challenge_strategy.h"

namespace bf {

// Red light, green light, played by holding the screen: to win it holds on green and lets go
// as soon as the light is red, and does not take hold again in the last second of green, when
// the bar fills (a person's moment after the press could outlast it); to lose it holds on
// into the red light.
class RedLightStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;
};

}  // namespace bf
