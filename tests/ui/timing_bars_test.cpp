#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/timer_ui_controller.h"
#include "platform/ui/image.h"
#include "scenes/hud_widgets.h"
#include "scenes/scene_parts.h"
#include "tests/support/game_harness.h"
#include "ui/force_bar.h"
#include "ui/radial_bar.h"

namespace bf {
namespace {

using test::GameHarness;

constexpr Vec2 kZone{35, 50};

// A challenge level that holds only a HUD with the two bars, between the real start-up scene
// and the playground: the real game manager decides whether a challenge runs, the real
// haptics play.
void BuildBarsScene(Engine& e) {
  parts::MainCamera(e, {0, 5, -5}, {45, 0, 0}, Color{0.1f, 0.1f, 0.2f, 1});
  TimerUIController& timer = parts::Hud(e, "Stop the arrow in the green", /*withTimer=*/false);
  SceneObject& hud = *timer.Object().Parent();
  parts::ForceBarGauge(e, hud, kZone);
  parts::RadialTimer(e, hud);
}

GameHarness::Options BarsLevel() {
  GameHarness::Options o;
  o.scenes = [](const BuildSettings& settings) {
    std::vector<GameScene> scenes = test::ScenesNamed(settings, {"Startup", "Playground"});
    scenes.insert(scenes.begin() + 1, GameScene{"Bars", BuildBarsScene, nullptr});
    return scenes;
  };
  return o;
}

float Signed(float degrees) {
  return degrees > 180 ? degrees - 360 : degrees;
}

class ForceBarTest : public ::testing::Test {
 protected:
  ForceBarTest() : h(BarsLevel()) {
    h.BootToFirstLevel();
    bar = h.Find("ForceBar")->Get<ForceBar>();
  }

  // The player's tap that starts the challenge, as the game manager sees it.
  void StartChallenge() {
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.Game().IsCurrentGameStarted);
  }
  // Shows the bar and starts it; each sweep time is 0.75 s + 0.25 s × the next draw.
  void Start(std::vector<float> draws) {
    for (float d : draws)
      h.engine.GetRandom().QueueFloat(d);
    bar->Object().SetActive(true);
    bar->StartBar([this](bool good) { results.push_back(good); });
  }
  float Angle() const { return Signed(bar->_arrow->GetTransform().LocalEulerAngles().z); }
  std::string LastHaptic() const {
    auto names = h.Texts("haptic", "name");
    return names.empty() ? "" : names.back();
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(h.logs.begin(), h.logs.end(), line));
  }

  GameHarness h;
  ForceBar* bar;
  std::vector<bool> results;
};

TEST_F(ForceBarTest, SweepsAlternateEndsEachWithItsOwnRandomTime) {
  StartChallenge();
  EXPECT_FLOAT_EQ(Angle(), 60) << "the gauge rests its arrow at +60";
  Start({0, 1, 0.4f});
  EXPECT_EQ(bar->direction, -1) << "a fresh bar first heads for -60";
  struct Step {
    int frames;
    float angle, value;
  };
  // 0.75 s (45 frames) from +60 to -60, then 1.0 s back, then 0.85 s towards -60 again; the
  // value climbs from 0 to 60 during each sweep, and is back at 0 as the next one begins, in the
  // frame the last one ended.
  for (Step s : {Step{15, 20, 20}, Step{29, -57.33f, 58.67f}, Step{1, -60, 0}, Step{30, 0, 30},
                 Step{15, 30, 45}, Step{15, 60, 0}, Step{17, 20, 20}}) {
    h.Frames(s.frames);
    EXPECT_NEAR(Angle(), s.angle, 0.5) << "at " << h.engine.GetClock().Time();
    EXPECT_NEAR(bar->currentValue, s.value, 0.2) << "at " << h.engine.GetClock().Time();
  }
  EXPECT_EQ(Count("Completed the bar"), 2);
  EXPECT_EQ(Count("Starting the bar the bar"), 3);
  EXPECT_TRUE(bar->isBarRunning);
  EXPECT_TRUE(results.empty());
}

TEST_F(ForceBarTest, AStopJudgesTheValueWithBothBoundsIncluded) {
  struct Case {
    Vec2 zone;
    float value;
    bool good;
    const char* log;
  };
  for (Case c : {Case{kZone, 35, true, "Stopping the bar at 35"},
                 Case{kZone, 50, true, "Stopping the bar at 50"},
                 Case{kZone, 34.99f, false, "Stopping the bar at 34.99"},
                 Case{kZone, 50.01f, false, "Stopping the bar at 50.01"},
                 Case{{50, 35}, 40, false, "Stopping the bar at 40"}}) {
    results.clear();
    bar->goodZRotation = c.zone;
    Start({0});
    bar->currentValue = c.value;
    bar->StopAndGetValue();
    ASSERT_EQ(results.size(), 1u) << c.value;
    EXPECT_EQ(results[0], c.good) << c.value;
    EXPECT_EQ(LastHaptic(), c.good ? "success" : "failure") << c.value;
    EXPECT_EQ(h.logs.back(), c.log);
    EXPECT_FALSE(bar->Object().ActiveSelf()) << "the bar hides itself";
    EXPECT_FALSE(bar->_onBarStop);
  }
}

TEST_F(ForceBarTest, ATapStopsTheSweepWhereItIsAndTheNextStartTurnsBack) {
  StartChallenge();
  Start({0, 1});
  h.Seconds(0.75 + 0.7);  // 70 % of the way from -60 towards +60
  ASSERT_EQ(bar->direction, 1);
  h.Tap(0.2f, 0.3f);
  ASSERT_EQ(results, std::vector<bool>{true}) << "value " << bar->currentValue;
  EXPECT_NEAR(bar->currentValue, 42, 0.8);
  EXPECT_EQ(LastHaptic(), "success");
  EXPECT_FALSE(bar->isBarRunning);
  EXPECT_FALSE(bar->Object().ActiveSelf());
  EXPECT_NEAR(Angle(), 60, 1e-3) << "the arrow is set to the end it was heading for";
  EXPECT_EQ(bar->direction, -1);

  h.Seconds(1);  // hidden, and neither moving nor taking taps
  EXPECT_NEAR(Angle(), 60, 1e-3);
  Start({1});
  h.Seconds(0.5);
  EXPECT_NEAR(Angle(), 0, 1.5) << "the next sweep runs from +60 back towards -60";
  h.Tap(0.8f, 0.8f);
  EXPECT_EQ(results, (std::vector<bool>{true, false})) << "half way is 30, below the zone";
  EXPECT_EQ(LastHaptic(), "failure");
}

// A new sweep's value starts from 0: a tap in its very first frame, before the sweep has taken
// a step, must not be judged on the value the last stop left.
TEST_F(ForceBarTest, AStopInTheFirstFrameOfASweepIsJudgedOnThatSweep) {
  StartChallenge();
  Start({0, 1});
  h.Seconds(0.75 + 0.7);
  h.Tap(0.5f, 0.5f);
  ASSERT_EQ(results, std::vector<bool>{true}) << "value " << bar->currentValue;
  Start({1});
  h.Tap(0.5f, 0.5f);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(h.logs.back(), "Stopping the bar at 0");
}

TEST_F(ForceBarTest, ASecondStartIsDroppedAndTheFirstCallbackGetsTheResult) {
  StartChallenge();
  Start({0, 1});
  int second = 0;
  bar->StartBar([&second](bool) { ++second; });
  h.Seconds(0.75);
  EXPECT_EQ(Count("Completed the bar"), 1) << "the first sweep kept its 0.75 s";
  h.Tap(0.5f, 0.5f);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(second, 0);
}

TEST_F(ForceBarTest, APressWhileNoChallengeRunsLeavesTheSweepAlone) {
  StartChallenge();
  h.Game().EndGame(false);
  Start({0, 0});
  h.Seconds(0.3);
  h.Tap(0.5f, 0.5f);
  EXPECT_TRUE(bar->isBarRunning);
  EXPECT_TRUE(bar->Object().ActiveSelf());
  EXPECT_TRUE(results.empty());
}

TEST_F(ForceBarTest, AStopOnABarNeverStartedStillLogsPlaysAndHides) {
  bar->Object().SetActive(true);
  bar->ResetBar();
  EXPECT_EQ(bar->direction, 0);
  EXPECT_FLOAT_EQ(Angle(), 0);
  bar->StopAndGetValue();
  EXPECT_EQ(h.logs.back(), "Stopping the bar at 0");
  EXPECT_EQ(LastHaptic(), "failure");
  EXPECT_EQ(bar->direction, 0);
  EXPECT_FLOAT_EQ(Angle(), 0);
  EXPECT_FALSE(bar->Object().ActiveSelf());
}

// The arc a radial fill covers, in screen degrees clockwise from straight up: the fill starts
// at the top and runs clockwise; a z turn of the image moves its start anticlockwise.
bool Covers(const Image& zone, float screenDegrees) {
  float start = -Signed(zone.GetTransform().LocalEulerAngles().z);
  float span = zone.fillAmount * 360;
  return zone.enabled && screenDegrees >= start - 1e-3f && screenDegrees <= start + span + 1e-3f;
}

TEST_F(ForceBarTest, TheDialShowsTheGoodZoneWhereAStopSucceedsInEverySweep) {
  StartChallenge();
  const Image& zone = *h.Find("ForceBarZone")->Get<Image>();
  // From an arrow at 0 the first sweep crosses half the dial; later ones cross all of it.
  bar->ResetBar();
  Start({0, 0.4f, 0.8f, 0.5f});
  int inside = 0, frames = 0;
  for (double end = h.engine.GetClock().Time() + 3.4; h.engine.GetClock().Time() < end;) {
    h.Frames(1);
    ++frames;
    float v = bar->currentValue;
    // Right on a bound, rounding decides either way.
    if (std::abs(v - kZone.x) < 0.01f || std::abs(v - kZone.y) < 0.01f) continue;
    bool good = kZone.x <= v && v <= kZone.y;
    // A needle at z angle a points at -a on screen.
    EXPECT_EQ(Covers(zone, -Angle()), good)
        << "value " << bar->currentValue << ", arrow at " << Angle() << ", frame " << frames;
    inside += good;
  }
  EXPECT_GT(inside, 20) << "the check saw stops inside the zone";
  // A stop at a value past its range succeeds nowhere, so nothing is drawn.
  bar->goodZRotation = {50, 35};
  h.Frames(1);
  EXPECT_FALSE(zone.enabled);
}

// --- the radial timer ---

class RadialBarTest : public ::testing::Test {
 protected:
  RadialBarTest() : h(BarsLevel()) {
    h.BootToFirstLevel();
    bar = h.Find("RadialBar")->Get<RadialBar>();
    fill = bar->_fillImage.Get();
  }
  bool Shown() const { return bar->_child->ActiveSelf(); }
  std::vector<std::string> Haptics() const { return h.Texts("haptic", "name"); }

  GameHarness h;
  RadialBar* bar;
  Image* fill;
  int fails = 0;
};

TEST_F(RadialBarTest, TurnsYellowPastHalfAndRedPastSevenTenthsWithPulsesToMatch) {
  struct Case {
    float value;
    Color color;
    const char* pulse;
  };
  for (Case c : {Case{0.25f, RadialBar::kGreen, "light"}, Case{0.5f, RadialBar::kGreen, "light"},
                 Case{0.7f, RadialBar::kYellow, "medium"}, Case{0.71f, RadialBar::kRed, "heavy"}}) {
    bar->CancelBar();
    h.Seconds(0.3);  // the shared pulse gate opens again
    size_t before = Haptics().size();
    bar->StartRadialBar([this] { ++fails; }, 1.0f);
    // One frame of exactly that length: the fill's first step has exactly that value.
    h.runtime.Frame(c.value);
    EXPECT_FLOAT_EQ(fill->fillAmount, c.value);
    EXPECT_EQ(fill->color, c.color) << c.value;
    ASSERT_EQ(Haptics().size(), before + 1) << c.value;
    EXPECT_EQ(Haptics().back(), c.pulse) << c.value;
  }
  EXPECT_EQ(fails, 0);
}

TEST_F(RadialBarTest, AFullFillFailsOnceAndTheSpentBarIgnoresStartsUntilCancelled) {
  EXPECT_FALSE(Shown());
  size_t before = Haptics().size();
  bar->StartRadialBar([this] { ++fails; }, 0.5f);
  EXPECT_TRUE(Shown());
  h.Seconds(0.45);
  // Pulses every step, but through the shared gate: at most one per 0.25 s.
  EXPECT_EQ(Haptics().size() - before, 2u);
  h.Seconds(0.1);
  EXPECT_EQ(fails, 1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(fill->fillAmount, 0);
  EXPECT_EQ(Haptics().back(), "failure");
  EXPECT_TRUE(bar->isBarRunning) << "spent";

  int later = 0;
  bar->StartRadialBar([&later] { ++later; }, 0.5f);
  h.Seconds(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(later, 0);
  EXPECT_EQ(fails, 1);

  bar->CancelBar();
  bar->StartRadialBar([&later] { ++later; }, 0.5f);
  EXPECT_TRUE(Shown());
  h.Seconds(0.6);
  EXPECT_EQ(later, 1);
}

TEST_F(RadialBarTest, ACancelStopsWithoutReportingAndKeepsTheColour) {
  bar->StartRadialBar([this] { ++fails; }, 1.0f);
  h.Seconds(0.8);
  ASSERT_EQ(fill->color, RadialBar::kRed);
  bar->CancelBar();
  EXPECT_FALSE(bar->isBarRunning);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(fill->fillAmount, 0);
  EXPECT_EQ(fill->color, RadialBar::kRed);
  size_t before = Haptics().size();
  h.Seconds(1);
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(Haptics().size(), before) << "no failure, no more pulses";

  // On an idle bar a cancel only hides it again and empties the fill.
  bar->_child->SetActive(true);
  fill->fillAmount = 0.4f;
  bar->CancelBar();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(fill->fillAmount, 0);
  EXPECT_FALSE(bar->isBarRunning);
}

}  // namespace
}  // namespace bf
