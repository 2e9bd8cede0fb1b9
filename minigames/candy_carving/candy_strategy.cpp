#include "minigames/candy_carving/candy_strategy.h"

#include "bot/bot_context.h"
#include "minigames/candy_carving/candy_challenge_manager.h"
#include "minigames/candy_carving/click_on_object.h"
#include "platform/core/engine.h"
#include "ui/force_bar.h"

namespace bf {

namespace {
// Below the middle of the screen, away from every control.
constexpr Vec2 kHoldPoint{540, 1300};
// Well inside the three seconds of the hold timer, and past them.
constexpr double kBurstSeconds = 2.3;
constexpr double kTooLong = CandyChallengeManager::kHoldLimit + 0.6;
// How far inside (or outside) the good zone a stop is made.
constexpr float kZoneMargin = 3;
}  // namespace

void CandyStrategy::Play(BotContext& context) {
  Engine& engine = context.GetEngine();
  auto* manager = engine.FindByType<CandyChallengeManager>();
  if (!manager || !context.IsChallengeRunning()) return;
  if (!manager->_alreadyChoosedCase) {
    for (const Ref<ClickOnObject>& ref : manager->_cases)
      if (ClickOnObject* candyCase = ref.Get(); candyCase && candyCase->CanClick) {
        context.TapObject(candyCase->Object());
        return;
      }
    return;
  }
  bool win = context.Goal() == BotGoal::Win;
  ForceBar* bar = manager->_forceBar.Get();
  if (bar && bar->Object().ActiveInHierarchy() && bar->isBarRunning) {
    // The tap lands in the next frame, before the arrow moves on: the value seen now is the
    // one the bar judges.
    float value = bar->currentValue;
    Vec2 zone = bar->goodZRotation;
    bool inside = value >= zone.x + kZoneMargin && value <= zone.y - kZoneMargin;
    bool outside = value < zone.x - kZoneMargin || value > zone.y + kZoneMargin;
    if (win ? inside : outside) context.Tap(kHoldPoint);
    return;
  }
  context.Hold(kHoldPoint, win ? kBurstSeconds : kTooLong);
}

}  // namespace bf
