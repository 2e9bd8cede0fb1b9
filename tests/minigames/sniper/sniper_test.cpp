#include <string>
#include <vector>

#include "minigames/shared/ai_controller.h"
#include "platform/render/renderer.h"
#include "platform/ui/label.h"
#include "tests/minigames/shared/course_fixture.h"

namespace bf {
namespace {

using test::AI;
using test::Contestant;
using test::GameHarness;
using test::GameWith;
using test::StartRedLight;
using test::UntilLight;

// At the next red light the first `marked` contestants run on into it (for a second) and the
// others stop: the draws of the marking steps, queued before the switch.
void MarkAtNextRed(GameHarness& h, int marked) {
  for (int n = 1; n <= 12; ++n) {
    h.engine.GetRandom().QueueFloat(n <= marked ? 1.0f / 1.5f : 0.0f);
    h.engine.GetRandom().QueueInt(2);
  }
}

// What the scope does with a shot that hits a living contestant.
void Shoot(GameHarness& h, int number) {
  AI(h, number).Die();
  ShootEnemyManager::Instance->TryToKill(Contestant(h, number));
  h.Frames(1);
}

// Starts the sniper challenge and plays to its first sniper phase with `marked` marked.
RedLightGame& ToFirstSniperPhase(GameHarness& h, int marked) {
  RedLightGame& game = StartRedLight(h);
  MarkAtNextRed(h, marked);
  EXPECT_TRUE(UntilLight(h, true));
  EXPECT_EQ(ShootEnemyManager::Instance->enemiesToKill.size(), static_cast<size_t>(marked));
  return game;
}

int InterstitialsShown(const GameHarness& h) {
  int shown = 0;
  for (const TraceRecord& r : h.Of("ad"))
    shown +=
        test::FieldText(r, "format") == "interstitial" && test::FieldText(r, "event") == "show";
  return shown;
}

TEST(SniperTest, TheLastMarkedShotClearsThePhaseHalfASecondLaterUnlessAnotherShotLosesFirst) {
  for (bool strayShot : {false, true}) {
    SCOPED_TRACE(strayShot ? "a shot at another within the half second" : "no other shot");
    GameHarness h(GameWith("Sniper"));
    RedLightGame& game = ToFirstSniperPhase(h, 2);
    Label& countdown = *h.Find("SniperTimer")->Get<Label>();
    EXPECT_TRUE(countdown.enabled);
    Shoot(h, 1);
    EXPECT_FALSE(Contestant(h, 1).Get<Collider>()->enabled) << "no second shot can hit it";
    Shoot(h, 2);
    h.Seconds(0.4);
    EXPECT_TRUE(game.redLight) << "not at once";
    if (strayShot) Shoot(h, 7);
    h.Seconds(0.2);
    EXPECT_EQ(h.Logged("Game over 1"), strayShot);
    EXPECT_EQ(h.Logged("On interstitial end"), !strayShot);
    EXPECT_EQ(h.Texts("end", "fail"),
              strayShot ? std::vector<std::string>{"true"} : std::vector<std::string>{});
    if (!strayShot) {
      EXPECT_FALSE(game.redLight);
      EXPECT_FALSE(countdown.enabled);
    }
    // The eliminated lie dead in their outlines.
    for (int n : {1, 2}) {
      EXPECT_EQ(Contestant(h, n).Child(2)->Get<Renderer>()->material.shader, "outline");
      EXPECT_EQ(AI(h, n).MyAnimator()->CurrentState(), "Death");
    }
  }
}

TEST(SniperTest, EveryWayTheSniperChallengeEnds) {
  enum class Path { ShotAtAnother, CountdownRunsOut, NoOneLeftAtRed, LastMarkedAndNoOneLeft };
  struct Case {
    Path path;
    const char* line;  // the log line of that end, if it has one
    bool fail;
  };
  for (Case c : {Case{Path::ShotAtAnother, "Game over 1", true},
                 Case{Path::CountdownRunsOut, "Game over 3", true},
                 Case{Path::NoOneLeftAtRed, "Game over 2", false},
                 Case{Path::LastMarkedAndNoOneLeft, nullptr, false}}) {
    SCOPED_TRACE(c.line ? c.line : "the last marked shot");
    GameHarness h(GameWith("Sniper"));
    switch (c.path) {
      case Path::ShotAtAnother:
        ToFirstSniperPhase(h, 1);
        Shoot(h, 4);
        break;
      case Path::CountdownRunsOut:
        ToFirstSniperPhase(h, 1);
        h.Seconds(14.9);
        EXPECT_TRUE(h.Of("end").empty());
        h.Seconds(0.2);
        break;
      case Path::NoOneLeftAtRed:
        StartRedLight(h);
        for (int n = 1; n <= 12; ++n)
          n % 2 ? AI(h, n).Die() : AI(h, n).StartDancing();
        ASSERT_TRUE(UntilLight(h, true));
        h.Frames(1);
        break;
      case Path::LastMarkedAndNoOneLeft:
        ToFirstSniperPhase(h, 1);
        for (int n = 2; n <= 12; ++n)
          AI(h, n).StartDancing();
        Shoot(h, 1);
        break;
    }
    EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{c.fail ? "true" : "false"});
    for (const char* line : {"Game over 1", "Game over 2", "Game over 3"})
      EXPECT_EQ(h.Logged(line), c.line && std::string(line) == c.line) << line;
    h.Seconds(16);
    EXPECT_EQ(h.Of("end").size(), 1u);
    EXPECT_FALSE(h.Logged("On interstitial end")) << "no countdown acts after the end";
    EXPECT_EQ(InterstitialsShown(h), 0);
  }
}

// With no one marked the phase lasts its 15 s, during which the challenge timer stands still
// and hides; the interstitial after it comes with a draw above one half.
TEST(SniperTest, AnUnmarkedPhaseLastsFifteenSecondsWithTheChallengeTimerStopped) {
  for (float draw : {0.9f, 0.3f}) {
    SCOPED_TRACE("the interstitial's draw " + std::to_string(draw));
    GameHarness h(GameWith("Sniper"));
    RedLightGame& game = ToFirstSniperPhase(h, 0);
    double red = h.Now();
    float left = game.ChallengeTimer()->TimerValue;
    h.Seconds(14.5);
    EXPECT_EQ(game.ChallengeTimer()->TimerValue, left);
    EXPECT_TRUE(game.redLight);
    // Told of the green light: the twelve draw their start, the light its wait, then the ad.
    for (int n = 0; n < 12; ++n)
      h.engine.GetRandom().QueueFloat(0);
    h.engine.GetRandom().QueueFloat(0.5f);
    h.engine.GetRandom().QueueFloat(draw);
    ASSERT_TRUE(h.RunUntil([&] { return h.Logged("On interstitial end"); }, 1));
    EXPECT_NEAR(h.Now() - red, 15.0, 0.02);
    EXPECT_FALSE(game.redLight);
    EXPECT_EQ(InterstitialsShown(h), draw > 0.5f ? 1 : 0);
    h.Seconds(draw > 0.5f ? 5 : 1);  // the ad holds the game still while it shows
    EXPECT_LT(game.ChallengeTimer()->TimerValue, left) << "counts again";
    EXPECT_TRUE(h.Of("end").empty());
  }
}

TEST(SniperTest, EachOutlineChangesItsContestantsOwnMaterialAndTheLastIsRemembered) {
  GameHarness h(GameWith("Sniper"));
  h.BootToFirstLevel();
  ShootEnemyManager& sniper = *ShootEnemyManager::Instance;
  Material& first = Contestant(h, 1).Child(2)->Get<Renderer>()->material;
  Material& second = Contestant(h, 2).Child(2)->Get<Renderer>()->material;
  second.color = {0.5f, 0.5f, 1, 1};
  sniper.ChangeShader(Contestant(h, 1), true);
  sniper.ChangeShader(Contestant(h, 2), true);
  for (Material* m : {&first, &second}) {
    EXPECT_EQ(m->shader, "outline");
    EXPECT_FLOAT_EQ(m->GetFloat("_OutlineWidth"), 0.1f);
  }
  EXPECT_EQ(Contestant(h, 3).Child(2)->Get<Renderer>()->material.shader, "lit");
  EXPECT_EQ(sniper._defaultMat.color, second.color);
  sniper.ChangeShader(Contestant(h, 2), false);
  EXPECT_EQ(second.shader, "lit") << "the remembered material goes back";
}

}  // namespace
}  // namespace bf
