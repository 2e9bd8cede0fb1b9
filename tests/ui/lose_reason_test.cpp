#include <iostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bot/qa_bot.h"
#include "flow/game_manager.h"
#include "platform/input/input_state.h"
#include "platform/ui/label.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

std::string ReasonShown(const GameHarness& h) {
  SceneObject* label = h.Find("loseReasonText");
  return label && label->Get<Label>() ? label->Get<Label>()->text : "(no label)";
}

// The lose screen says why: each challenge lost as the QA bot loses it, the line shown.
TEST(LoseReasonTest, EachChallengeLostSaysWhy) {
  struct Case {
    const char* scene;
    const char* reason;
  };
  const Case cases[] = {
      {"RedLight", "You moved!"},
      {"CaseFind", "Time's up!"},
      {"TugOfWar", "Pulled into the gap!"},
      {"GlassBridge", "Wrong glass!"},
      {"Marbles", "Out of marbles!"},
      {"CandyCarving", "Held too long!"},
      {"PushOff", "Your team was pushed off!"},
      {"Sniper", "Wrong target!"},
      {"CandyPlatforms", "Wrong platform!"},
      {"MultiplyRunner", "Your crowd ran out!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GameHarness h(test::OnlyLevel(c.scene));
    std::ostringstream report;
    QaBot bot(BotMode::Lose, 1, 1, report, std::cerr, Strategies(h.scenes));
    h.Start();
    ASSERT_TRUE(h.RunUntil(
        [&] {
          bot.AfterFrame(h.engine);
          return h.IsShown("LoseScreen");
        },
        90));
    EXPECT_EQ(ReasonShown(h), c.reason);
  }
}

// A challenge left alone after its starting tap: red light's timer kills the player that never
// ran; the sniper's runners on red are let go.
TEST(LoseReasonTest, ChallengesLeftAloneSayWhy) {
  struct Case {
    const char* scene;
    const char* reason;
  };
  for (Case c : {Case{"RedLight", "Time's up!"}, Case{"Sniper", "A marked runner got away!"}}) {
    SCOPED_TRACE(c.scene);
    GameHarness h(test::OnlyLevel(c.scene));
    h.BootToFirstLevel();
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("LoseScreen"); }, 70));
    EXPECT_EQ(ReasonShown(h), c.reason);
  }
}

// Ways to lose the bot does not take: the timer, a bad tap on candy carving's force bar; and a
// loss that gives no reason shows none, not the last one's.
TEST(LoseReasonTest, TheTimerABadTapAndALossWithoutAReason) {
  GameHarness h(test::OnlyLevel("CaseFind"));
  h.BootToFirstLevel();
  h.Tap(0.5f, 0.5f);
  ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("LoseScreen"); }, 70));
  EXPECT_EQ(ReasonShown(h), "Time's up!");
  h.Click("recontinueButton");
  ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("StartMenu") && !h.IsShown("LoseScreen"); }, 10));
  h.Seconds(1);
  h.Tap(0.5f, 0.5f);
  h.Seconds(1);
  h.Game().EndGame(true);
  ASSERT_TRUE(h.RunUntil([&] { return h.IsShown("LoseScreen"); }, 5));
  EXPECT_EQ(ReasonShown(h), "");

  GameHarness candy(test::OnlyLevel("CandyCarving"));
  candy.BootToFirstLevel();
  candy.Tap(0.5f, 0.5f);
  candy.Seconds(2);
  candy.TapObject("Candy 0");
  candy.Seconds(2);
  // Short presses carry the knife on to the first piece; the bar is tapped as it starts.
  InputState& input = candy.engine.Input();
  int frame = 0;
  ASSERT_TRUE(candy.RunUntil(
      [&] {
        if (frame++ % 90 == 0) input.Press(0, {540, 1400});
        if (frame % 90 == 80) input.Release(0, {540, 1400});
        return candy.IsShown("ForceBar");
      },
      40));
  input.Release(0, {540, 1400});
  candy.Frames(2);
  candy.Tap(0.5f, 0.7f);
  ASSERT_TRUE(candy.RunUntil([&] { return candy.IsShown("LoseScreen"); }, 5));
  EXPECT_EQ(ReasonShown(candy), "The candy cracked!");
}

}  // namespace
}  // namespace bf
