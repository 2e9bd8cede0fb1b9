#pragma once

#include "bot/challenge_strategy.h"

namespace bf {

// Candy platforms, played by someone who reads the HUD's icon: once the row ahead has risen
// level with the player's feet and the player stands still, it taps the platform of that row
// whose picture is the icon's shape (again, if the player is not on it). To lose it plays half
// the course right, then taps another shape.
class CandyPlatformsStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  // Rows the course has shown, counting the first.
  int row_ = 0;
  float rowZ_ = 0;
};

}  // namespace bf
