#include <gtest/gtest.h>

#include "bot/bot_context.h"
#include "platform/input/input_state.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

// A held finger is one action: down, dragged frame by frame without a pause, and up where it
// is, with a person's moment after the press and after the lift.
TEST(BotContextTest, AHeldFingerGoesDownDragsAndLiftsWhereItIs) {
  test::GameHarness h;
  h.BootToFirstLevel();
  BotContext bot(h.engine, BotGoal::Win, 1);
  const InputState& input = h.engine.Input();

  bot.Hold({100, 200});
  EXPECT_FALSE(bot.Ready());
  h.Frames(1);
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(100, 200));
  bot.MovePointer({140, 180});
  h.Frames(1);
  EXPECT_TRUE(input.GetPointer());
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 40 * InputState::kAxisScale);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 20 * InputState::kAxisScale) << "y grows upwards";
  EXPECT_EQ(bot.PointerAt(), Vec2(140, 180));

  h.Seconds(0.7);
  EXPECT_TRUE(bot.Ready());
  EXPECT_TRUE(input.GetPointer()) << "still held";
  bot.Lift();
  EXPECT_FALSE(bot.IsHolding());
  EXPECT_FALSE(bot.Ready());
  h.Frames(1);
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_EQ(input.PointerPosition(), Vec2(140, 180));
  bot.MovePointer({0, 0});
  bot.Lift();
  h.Frames(1);
  EXPECT_FALSE(input.GetPointer() || input.GetPointerUp()) << "nothing is held any more";
}

}  // namespace
}  // namespace bf
