#pragma once

#include "bot/challenge_strategy.h"

namespace bf {

// The tug of war: watches the force bar's value and taps while it is inside the good zone to
// win every pull, or well before the zone to lose every pull.
class TugOfWarStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  // The bar value seen at the last call while the bar ran; below 0 when it did not.
  float lastValue_ = -1;
};

}  // namespace bf
