/*
 * Drives the red light course in-process, frame by frame, and checks the spawn layout, the rhythm
 * of the light and how the challenge ends. The light tests start the challenge with a tap, then
 * watch the game's red flag and compare the phases with the trace and the player's state.
 * Durations are measured in whole frames, hence the small tolerances. Where exact timing matters,
 * random draws are queued before the starting tap, in the order the game will consume them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "minigames/shared/ai_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "tests/minigames/shared/course_fixture.h"

namespace bf {
namespace {

using test::Contestant;
using test::GameHarness;
using test::GameWith;
using test::StartRedLight;
using test::ThePlayer;

// Each row shares one depth, one or two units beyond its row index, and each contestant stands one
// or two units right of the previous one. Twelve in a row therefore span 11 to 22 units from the
// fixed left end.
TEST(SpawnTest, RowsOfTwelveAreNumberedFromTheLeftInRowOrder) {
  struct Case {
    const char* scene;
    int rows;
  };
  for (Case c : {Case{"RedLight", 4}, Case{"Sniper", 1}}) {
    SCOPED_TRACE(c.scene);
    GameHarness h(GameWith(c.scene));
    h.BootToFirstLevel();
    Vec3 origin = h.Find("RedLightGame")->GetTransform().Position();
    for (int row = 0; row < c.rows; ++row) {
      float depth = Contestant(h, 12 * row + 1).GetTransform().Position().z;
      EXPECT_TRUE(depth == static_cast<float>(row + 1) || depth == static_cast<float>(row + 2))
          << "row " << row << " at " << depth;
      float x = origin.x - 6;
      for (int j = 1; j <= 12; ++j) {
        int number = 12 * row + j;
        SceneObject& ai = Contestant(h, number);
        Vec3 p = ai.GetTransform().Position();
        EXPECT_EQ(p.z, depth) << number;
        EXPECT_EQ(p.y, origin.y) << number;
        if (j == 1)
          EXPECT_EQ(p.x, x) << number;
        else
          EXPECT_TRUE(p.x - x == 1 || p.x - x == 2) << number << " steps " << p.x - x;
        x = p.x;
        EXPECT_EQ(ai.Get<AIController>()->NmbText->text, std::to_string(number));
      }
    }
    // The next number must not exist: AI 49 after four rows, AI 13 after one.
    EXPECT_EQ(h.Find("AI " + std::to_string(12 * c.rows + 1)), nullptr);
  }
}

// The plain challenge left alone for a minute: green first, then red and green in turn, each
// announced on the HUD and by the head; the timer's end kills the player.
TEST(LightTest, PhasesAlternateWithTheirLooksUntilTheTimerKillsThePlayer) {
  GameHarness h(GameWith("RedLight", 9));
  h.BootToFirstLevel();
  double tapped = h.Now() + GameHarness::kFrame;
  h.Tap(0.5f, 0.5f);
  RedLightGame& game = *RedLightGame::Instance;
  ASSERT_TRUE(h.RunUntil([&] { return game.gameStarted; }, 1));
  Image& fill = *game.RedLightFill;
  SceneObject& face = *game.girlFace;
  struct Phase {
    bool red;
    double from;
    double filling = -1;  // when the bar began to fill
  };
  // The first green is entered by hand because the loop records only changes of the light.
  std::vector<Phase> phases{{false, h.Now()}};
  bool lastRed = false;
  // The end is due 59 s after the tap; the 62 s limit only keeps the loop finite if it never
  // comes.
  while (h.Of("end").empty() && h.Now() < tapped + 62) {
    h.Frames(1);
    double now = h.Now();
    if (game.redLight != lastRed) {
      phases.push_back({game.redLight, now});
      lastRed = game.redLight;
    }
    double into = now - phases.back().from;
    float yaw = face.GetTransform().LocalEulerAngles().y;
    SCOPED_TRACE(std::string(lastRed ? "red" : "green") + ", " + std::to_string(into) + " s in");
    ASSERT_EQ(game.RedLightText->ActiveSelf(), lastRed);
    ASSERT_EQ(game.GreenLightText->ActiveSelf(), !lastRed);
    if (lastRed) {
      ASSERT_EQ(fill.fillAmount, 0) << "the bar waits empty";
      // The head is turned at least 135 degrees throughout red and faces 0 throughout green, so a
      // turn still under way may only show within the red phase.
      ASSERT_GE(yaw, 135 - 0.01);
      ASSERT_LE(yaw, 180 + 0.01);
    } else {
      ASSERT_NEAR(yaw, 0, 1e-3);
      // Only the first frame with a non-empty bar is kept; -1 marks a bar that has not begun to
      // fill.
      if (fill.fillAmount > 0 && phases.back().filling < 0) phases.back().filling = now;
    }
  }
  // Even the longest pair, a green of 6 s and a red of 4 s, takes 10 s, so the minute holds well
  // over 8 phases.
  ASSERT_GE(phases.size(), 8u);
  // The last phase is cut short by the timer and has no full length; the first is checked
  // separately below.
  for (size_t i = 1; i + 1 < phases.size(); ++i) {
    double length = phases[i + 1].from - phases[i].from;
    SCOPED_TRACE("phase " + std::to_string(i));
    if (phases[i].red) {
      EXPECT_GE(length, 2.0 - 0.02);
      EXPECT_LE(length, 4.0 + 0.02);
    } else {
      EXPECT_GE(length, 3.0 - 0.02);
      EXPECT_LE(length, 6.0 + 0.02);
      EXPECT_NEAR(phases[i + 1].from - phases[i].filling, 1.0, 0.02)
          << "the bar fills in the last second";
    }
  }
  double first = phases[1].from - phases[0].from;
  EXPECT_TRUE(first >= 3.0 - 0.02 && first <= 6.0 + 0.02) << "the first phase is green: " << first;
  int greens = 0, reds = 0;
  for (const std::string& name : h.Texts("haptic", "name")) {
    greens += name == "light";
    reds += name == "warning";
  }
  // Phases alternate starting with green, so reds are the rounded-down half and greens the
  // rounded-up one: 9 phases give 4 reds and 5 greens.
  EXPECT_EQ(reds, static_cast<int>(phases.size() / 2));
  EXPECT_EQ(greens, static_cast<int>((phases.size() + 1) / 2));

  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});
  EXPECT_NEAR(h.Now() - tapped, 59.0, 0.05) << "the game manager's countdown, 59 s after the tap";
  EXPECT_EQ(ThePlayer(h).MyAnimator()->CurrentState(), "Death");
}

// The course is laid out for the slowest draws: speed 1.8, every green 3 s and every red 4 s.
// Running on green only, the player crosses the line 50.4 s after the starting tap.
TEST(LightTest, PerfectPlayWinsInTimeWithTheSlowestDraws) {
  GameHarness h(GameWith("RedLight"));
  h.BootToFirstLevel();
  // The computer contestants lie dead from the start: they draw nothing, and the game's real
  // draws are the speed, then the light's waits in turn.
  for (int n = 1; n <= 48; ++n)
    test::AI(h, n).Die();
  Random& random = h.engine.GetRandom();
  random.QueueFloat(0);  // speed 1.8
  // Ten pairs of 3 + 4 s cover 70 s, more than the 62 s allowed below, so the light does not run
  // out of queued draws.
  for (int phase = 0; phase < 10; ++phase) {
    random.QueueFloat(0);  // a green of 2 + 1 s
    random.QueueFloat(1);  // a red of 4 s
  }
  double tapped = h.Now() + GameHarness::kFrame;
  h.Tap(0.5f, 0.5f);
  RedLightGame& game = *RedLightGame::Instance;
  bool held = false;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        if (!h.Of("end").empty()) return true;
        // The finger is wrong exactly when it is down on red or up on green, that is when both
        // flags are equal; one toggle puts it right until the light changes again.
        if (game.gameStarted && game.redLight == held) {
          held ? test::ReleaseScreen(h) : test::PressScreen(h);
          held = !held;
        }
        return false;
      },
      62));
  EXPECT_EQ(ThePlayer(h).MoveSpeed, 1.8f);
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
  // Running 39.45 units at 1.8 takes 21.92 s. Seven full cycles last 49 s and give 21 s of
  // running, so the last 0.92 s falls in the eighth green: 0.5 + 49 + 0.92 = 50.42.
  EXPECT_NEAR(h.Now() - tapped, 0.5 + 7 * 7.0 + 39.45 / 1.8 - 7 * 3.0, 0.1);
}

TEST(LightTest, WhenThePlayerDiesOnRedTheRedEndsWithGreenAndNoFurtherRedFollows) {
  GameHarness h(GameWith("RedLight"));
  RedLightGame& game = StartRedLight(h);
  test::PressScreen(h);
  ASSERT_TRUE(h.RunUntil([&] { return ThePlayer(h).IsDead(); }, 10));
  // The player dies half a second into red, which leaves at most 3.5 s of it, so 5 s is enough to
  // see green.
  ASSERT_TRUE(test::UntilLight(h, false, 5)) << "the red phase plays to its end";
  h.Seconds(1.0);
  int running = 0;
  for (int n = 1; n <= 48; ++n)
    running += Contestant(h, n).Get<AIController>()->IsMoving();
  EXPECT_GT(running, 0) << "the survivors run on";
  // Together with the second above this exceeds the longest green of 6 s, so another red would
  // have shown by now.
  h.Seconds(8);
  EXPECT_FALSE(game.redLight);
  EXPECT_EQ(h.Of("end").size(), 1u);
}

}  // namespace
}  // namespace bf
