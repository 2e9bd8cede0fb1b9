#pragma once

#include "bot/challenge_strategy.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace bf {

class AIController;
class CameraManager;

// The sniper challenge, played through the scope as a finger would: on a red light it presses,
// drags the cross-hairs onto a contestant and lets go once the line of sight is on it. To win
// it shoots each marked contestant; to lose it shoots one that is not marked. It never lets
// go while the sights rest on anyone else.
class SniperStrategy : public ChallengeStrategy {
 public:
  void Play(BotContext& context) override;

 private:
  bool Wanted(BotContext& context, const AIController& contestant) const;
  AIController* Choose(BotContext& context, const CameraManager& scope) const;
  // The pointer motion (canvas units) that turns the scope onto the target's aim point.
  Vec2 MotionTo(const CameraManager& scope, const AIController& target) const;

  Ref<AIController> target_;
  // Which height of the target the sights go for; a blocked one moves on to the next.
  int aimHeight_ = 0;
};

}  // namespace bf
