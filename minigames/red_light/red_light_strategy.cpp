/*
 * Each call compares the light and the bar with whether the screen is held, then starts, keeps or
 * ends the hold; nothing is remembered between calls.
 */
#include "minigames/red_light/red_light_strategy.h"

#include "bot/bot_context.h"
#include "minigames/shared/red_light_game.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace bf {

namespace {
// Low on the screen, away from the HUD and its buttons.
constexpr Vec2 kHoldPoint{kScreenWidth / 2, kScreenHeight * 0.7f};
}  // namespace

void RedLightStrategy::Play(BotContext& context) {
  auto* game = context.GetEngine().FindByType<RedLightGame>();
  if (!game || !context.IsChallengeRunning()) return;
  if (context.Goal() == BotGoal::Lose) {
    if (!context.IsHolding()) context.Hold(kHoldPoint);
    return;
  }
  if (game->redLight) {
    context.Lift();
    return;
  }
  Image* bar = game->RedLightFill.Get();
  // This only bars a new hold, and one already in place goes on until red. Without a bar the light
  // alone decides.
  bool lastSecond = bar && bar->fillAmount > 0;
  if (!context.IsHolding() && !lastSecond) context.Hold(kHoldPoint);
}

}  // namespace bf
