#include "minigames/tug_of_war/tug_of_war_strategy.h"

#include "bot/bot_context.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "ui/force_bar.h"

namespace bf {

namespace {
// Below the dial, where no control is.
constexpr Vec2 kTapPoint{kScreenWidth / 2, kScreenHeight * 0.7f};
// How far inside the zone's bounds (or below it) a stop is made, in bar value.
constexpr float kInside = 1.0f;
constexpr float kBelow = 10.0f;
}  // namespace

void TugOfWarStrategy::Play(BotContext& context) {
  ForceBar* bar = context.GetEngine().FindByType<ForceBar>();
  if (!context.IsChallengeRunning() || !bar || !bar->isBarRunning) {
    lastValue_ = -1;
    return;
  }
  // The tap lands in the next frame, whose bar step runs before the sweep moves on: the stop
  // reads the value that shows now. A value that has not moved since the last look may be the
  // last sweep's, left over until the new sweep's first step: only a climbing one is read.
  float v = bar->currentValue;
  bool climbing = lastValue_ >= 0 && v > lastValue_;
  lastValue_ = v;
  if (!climbing) return;
  bool stop = context.Goal() == BotGoal::Win
                  ? v >= bar->goodZRotation.x + kInside && v <= bar->goodZRotation.y - kInside
                  : v <= bar->goodZRotation.x - kBelow;
  if (stop) context.Tap(kTapPoint);
}

}  // namespace bf
