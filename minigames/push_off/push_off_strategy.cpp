#include "minigames/push_off/push_off_strategy.h"

#include "bot/bot_context.h"
#include "minigames/push_off/push_game_manager.h"
#include "platform/render/camera.h"

namespace bf {

namespace {
// Below the middle of the screen, where no control is.
constexpr Vec2 kTapPoint{kScreenWidth / 2, kScreenHeight * 0.7f};
}  // namespace

void PushOffStrategy::Play(BotContext& context) {
  if (context.Goal() == BotGoal::Lose || !context.IsChallengeRunning()) return;
  PushGameManager* manager = PushGameManager::Instance.Get();
  // Taps before the push has begun only earn a "Lol".
  if (!manager || !manager->gameStarted || manager->gameEnded) return;
  context.TapQuickly(kTapPoint);
}

}  // namespace bf
