/*
 * Steps UI parts frame by frame and checks what a player would see: the reward needle, the scene
 * fade, the challenge timer, two small components and the menus. The needle and timer tests put a
 * few objects in a bare engine from EngineTest, while the fade, dial and menu tests boot the game
 * through GameHarness and reach its objects by name. Clock time passes as the tests ask for frames
 * or seconds, so each wait is chosen to land just before or just after the moment a change is due.
 * Tests about saved state seed a preferences store before the game starts and can read it back, or
 * hand it to a second game, afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/text_format.h"
#include "flow/timer_ui_controller.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_harness.h"
#include "ui/button_animation.h"
#include "ui/cutout_mask_ui.h"
#include "ui/reward_multiplier_bar.h"
#include "ui/ui_manager.h"

namespace bf {
namespace {

using test::GameHarness;

// --- the reward needle ---

class Needle : public test::EngineTest {
 protected:
  // The coins label is wired in before the first frame runs, so the bar has its reference from the
  // start.
  Needle() {
    SceneObject& o = engine.CreateObject("BarTest");
    coins = &engine.CreateObject("coins").Add<Label>();
    bar = &o.Add<BarTest>();
    bar->coins = Ref<Label>(coins);
    Frames(1);
  }
  // Folds the angle into -180 to 180, so the left end of the sweep reads -40 and not 320.
  float Angle() const {
    float z = bar->GetTransform().EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  BarTest* bar;
  Label* coins;
};

TEST_F(Needle, TheMultiplierRisesJumpsAtTheMiddleAndFalls) {
  struct Row {
    float v, multiplier;
  };
  // Two straight lines with a jump between them: up to and including 0.5 the multiplier is 2 + 3v,
  // above it 6.5 - 3v. So 0.25 gives 2.75 and 0.6 gives 4.7; 0.5 itself still belongs to the
  // rising half, and 0.5001 already pays 5.
  for (Row r : {Row{0, 2}, Row{0.25f, 2.75f}, Row{0.5f, 3.5f}, Row{0.5001f, 5}, Row{0.6f, 4.7f},
                Row{0.75f, 4.25f}, Row{1, 3.5f}}) {
    bar->currentValue = r.v;
    EXPECT_NEAR(bar->GetValue(true), r.multiplier, 1e-3) << "v = " << r.v;
    // Without the multiplier asked for, the answer is a plain 1 wherever the needle stands.
    EXPECT_EQ(bar->GetValue(false), 1);
  }
  bar->currentValue = 0.25f;
  Frames(2);  // the labels follow on the physics step
  EXPECT_EQ(coins->text, "138");
}

// On the win screen, at every moment of the first sweeps, the arc the needle points into is
// labelled with the multiplier a stop would pay: what the needle points at is what is paid.
TEST(RewardDialTest, TheArcUnderTheNeedleNamesTheMultiplierOffered) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Tap(0.5f, 0.5f);
  h.Game().EndGame(false);
  h.Seconds(2.05);
  ASSERT_TRUE(h.IsShown("WinScreen"));
  BarTest& bar = *h.Find("BarTest")->Get<BarTest>();
  std::vector<std::string> seen;
  int checked = 0;
  // Four seconds at 60 frames a second, one frame at a time, so that the needle is compared in
  // small steps.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    h.Frames(1);
    float needle = bar.GetTransform().LocalEulerAngles().z;
    if (needle > 180) needle -= 360;
    // What a stop now would pay, as the reward button rounds it.
    std::string offered = "x" + FormatF0(bar.GetValue(true));
    for (int i = 0; i < 4; ++i) {
      SceneObject& zone = *h.Find("dialZone " + std::to_string(i));
      float high = zone.GetTransform().LocalEulerAngles().z;
      if (high > 180) high -= 360;
      // A zone's z angle is its upper edge and the fill runs clockwise from there, towards smaller
      // angles. A zone at 40 with a fill of 0.1 would span 36 degrees, from 4 to 40, and be
      // checked between 5.5 and 38.5.
      float low = high - zone.Get<Image>()->fillAmount * 360;
      // Away from the edges, where a frame's step could fall either side.
      if (needle <= low + 1.5f || needle >= high - 1.5f) continue;
      ++checked;
      EXPECT_EQ(h.Find("dialLabel " + std::to_string(i))->Get<Label>()->text, offered)
          << "frame " << frame << ", needle at " << needle;
      // Repeats in a row are dropped, so the list holds the changes of offer and not one entry per
      // frame.
      if (seen.empty() || seen.back() != offered) seen.push_back(offered);
    }
  }
  // Guards against a hollow pass: if the needle met no zone, the loop would compare nothing and
  // still succeed.
  EXPECT_GT(checked, 150);
  // A full sweep meets every multiplier in turn.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "x5"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "x2"), seen.end());
}

TEST_F(Needle, SwingsBetweenMinusAndPlusFortyAndStopsWhereTheSweepWasHeaded) {
  bar->StartBar();
  bar->StartBar();  // no effect while running
  Seconds(1.0);
  EXPECT_NEAR(Angle(), -40, 0.5);
  Seconds(0.5);
  // The needle covers 80 degrees in a second, about 1.33 a frame on average, so the tolerance here
  // leaves room for a frame's difference; at the ends 0.5 is enough.
  EXPECT_NEAR(Angle(), 0, 1.5) << "the second sweep passes through 0";
  Seconds(0.5);
  EXPECT_NEAR(Angle(), 40, 0.5);
  Seconds(0.25);
  // A quarter of a second into the third sweep. The stop must pay for the place where the needle
  // was caught, so currentValue has to survive although the needle itself is moved to the end of
  // the sweep.
  float v = bar->currentValue;
  EXPECT_NEAR(bar->StopAndGetValue(true), bar->GetValue(true), 1e-6);
  EXPECT_FLOAT_EQ(bar->currentValue, v);
  EXPECT_FALSE(bar->isBarRunning);
  // The interrupted sweep was going to -40: the needle is set there, the next sweep goes to +40.
  EXPECT_NEAR(Angle(), -40, 0.01);
  bar->StartBar();
  Seconds(1.0);
  EXPECT_NEAR(Angle(), 40, 0.5);
}

// --- the change of scene ---

// A new scene comes up out of black over a moment, without waiting for it: the load is not
// held back, and the cover lets the pointer through.
TEST(SceneFadeTest, ANewSceneFadesInFromBlackAndTheCoverTakesNoPress) {
  GameHarness h;
  h.BootToFirstLevel();
  SceneObject& cover = *h.Find("SceneFadeCover");
  Image& image = *cover.Get<Image>();
  EXPECT_FALSE(image.raycastTarget);
  h.Seconds(0.5);
  EXPECT_FALSE(image.enabled) << "gone once the scene is up";
  h.Click("playgroundButton");
  ASSERT_TRUE(h.RunUntil([&] { return h.InScene("Playground"); }, 2));
  EXPECT_TRUE(image.enabled);
  EXPECT_GT(image.color.a, 0.9f);
  // An alpha in between rules out a cover that vanishes at once as well as one that lingers; 0.35
  // s after the scene came up it must be disabled.
  h.Seconds(0.15);
  EXPECT_GT(image.color.a, 0.2f);
  EXPECT_LT(image.color.a, 0.8f);
  h.Seconds(0.2);
  EXPECT_FALSE(image.enabled);
}

// --- the challenge timer ---

class Timer : public test::EngineTest {
 protected:
  // Label and controller share one object, and the controller is handed no reference to the label.
  Timer() {
    SceneObject& o = engine.CreateObject("Timer");
    label = &o.Add<Label>();
    timer = &o.Add<TimerUIController>();
    Frames(1);
  }
  Label* label;
  TimerUIController* timer;
  std::vector<double> ends;
  // Notes the clock time of each call, so a test can check both how often the timer called back
  // and when.
  std::function<void()> Record() {
    return [this] { ends.push_back(engine.GetClock().Time()); };
  }
};

TEST_F(Timer, CountsDownInWholeSecondsAndCallsBackOnce) {
  double start = engine.GetClock().Time();
  timer->StartTimer(59, Record());
  Frames(1);
  EXPECT_EQ(label->text, "00:59");
  // With the frame above, about 9.4 s are left: the seconds are written without a leading zero,
  // "00:9". Nine seconds later about 0.4 s remain and the label already reads "00:0", while the
  // callback is due at 59 s.
  Seconds(49.6);
  EXPECT_EQ(label->text, "00:9");
  Seconds(9.0);
  EXPECT_EQ(label->text, "00:0");
  Seconds(1.0);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0] - start, 59, 0.02);
  EXPECT_EQ(timer->TimerValue, 0);
}

TEST_F(Timer, StoppingKeepsTheLabelAndCallsOnlyWhenAsked) {
  timer->StartTimer(10, Record());
  Seconds(2);
  timer->StopTimer(false, false);
  std::string last = label->text;
  // Longer than the 8 s that were left, so a countdown still alive would have called back by now.
  Seconds(10);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(label->enabled);
  EXPECT_EQ(label->text, last);

  // With both flags true the stop calls back at once and hides the label. That uses the callback
  // up, which is why the repeated stop adds nothing.
  timer->StartTimer(10, Record());
  timer->StopTimer(true, true);
  EXPECT_EQ(ends.size(), 1u) << "called at once";
  EXPECT_FALSE(label->enabled);
  timer->StopTimer(true, true);
  EXPECT_EQ(ends.size(), 1u) << "a second stop calls nothing";
}

TEST_F(Timer, PausingDelaysTheEndAndTwoCountdownsCallTwice) {
  double start = engine.GetClock().Time();
  timer->StartTimer(20, Record());
  Seconds(5);
  timer->PauseTimer(true);
  EXPECT_FALSE(label->enabled);
  Seconds(10);
  timer->ResumeTimer();
  EXPECT_TRUE(label->enabled);
  // 5 s ran before the pause and 15 are left after it, so the end falls at 5 + 10 + 15 = 30 s; the
  // wait goes a second past that.
  Seconds(16);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0] - start, 30, 0.05);

  ends.clear();
  start = engine.GetClock().Time();
  timer->StartTimer(3, Record());
  Seconds(0.5);
  // A second start does not replace the first countdown: both run out, at 3 and 3.5 s, and each
  // makes its own call. Code that wants a single call has to stop the timer before starting it
  // again.
  timer->StartTimer(3, Record());
  Seconds(4);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[1] - ends[0], 0.5, 0.02);
}

// --- small UI behaviours ---

TEST(ButtonAnimationTest, PulsesToOnePointOneFiveAndBack) {
  MemoryPreferencesStore prefs;
  Runtime runtime(prefs);
  Engine& engine = runtime.GetEngine();
  SceneObject& o = engine.CreateObject("pulse");
  o.Add<ButtonAnimation>();
  // A frame of no length lets the component start before any time is counted.
  runtime.Frame(0);
  // Adding 0.5 rounds to the nearest whole frame; a bare cast would lose one whenever the product
  // fell just short of an integer.
  auto run = [&](double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
      runtime.Frame(1.0 / 60);
  };
  run(1);
  EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.15, 1e-3);
  run(1);
  EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.0, 1e-3);
  // The third second shows that the pulse repeats, and reading y shows that it is not a stretch
  // along x alone.
  run(1);
  EXPECT_NEAR(o.GetTransform().LocalScale().y, 1.15, 1e-3);
}

TEST(CutoutTest, RendersWithANotEqualStencilOnAFreshCopy) {
  MemoryPreferencesStore prefs;
  Runtime runtime(prefs);
  Engine& engine = runtime.GetEngine();
  auto& cutout = engine.CreateObject("cutout").Add<CutoutMaskUI>();
  Material base;
  base.SetInt("_StencilComp", 3);
  cutout.material = &base;
  EXPECT_EQ(cutout.GetRenderingMaterial().GetInt("_StencilComp"), 6);
  EXPECT_EQ(base.GetInt("_StencilComp"), 3) << "the image's own material is untouched";
}

// --- the screens of the real game ---

TEST(MenusTest, TheMoneyCounterCountsUpAndFollowsTheNewestChange) {
  GameHarness h;
  h.BootToFirstLevel();
  Label& money = *h.Find("moneyUI")->Get<Label>();
  h.Game().AddMoney(100);
  // The count-up is about half done after 0.25 s and finished by 0.55 s.
  h.Seconds(0.25);
  int halfway = std::stoi(money.text);
  EXPECT_GT(halfway, 30);
  EXPECT_LT(halfway, 70);
  h.Seconds(0.3);
  EXPECT_EQ(money.text, "100");
  h.Game().AddMoney(50);
  h.Seconds(0.2);
  // Arrives while the count towards 150 is still under way. A frame later the label must not have
  // leapt towards 200, and the older count-up must not have the last word.
  h.Game().AddMoney(50);
  h.Frames(1);
  EXPECT_LT(std::stoi(money.text), 160) << "the second count-up starts from its own start";
  h.Seconds(0.6);
  EXPECT_EQ(money.text, "200");
  // Moving to the next level shows the full sum within two frames, unlike a launch, which counts
  // up from zero.
  h.Game().GetNextLevel();
  h.Frames(2);
  EXPECT_EQ(money.text, "200");
  EXPECT_EQ(h.Find("challengeUIText")->Get<Label>()->text, "Challenge 1");
  EXPECT_EQ(h.Find("instructionsText")->Get<Label>()->text, "Find the matching cookies");
}

TEST(MenusTest, AtLaunchTheMoneyCounterCountsUpFromZero) {
  MemoryPreferencesStore store;
  store.SetFloat("Money", 500);
  GameHarness h({}, &store);
  h.Start();
  Label& money = *h.Find("moneyUI")->Get<Label>();
  h.Seconds(0.25);
  EXPECT_GT(std::stoi(money.text), 0);
  EXPECT_LT(std::stoi(money.text), 500);
  h.Seconds(0.3);
  EXPECT_EQ(money.text, "500");
}

TEST(MenusTest, TutorialsShowOnceEachThePlaygroundOneFirst) {
  // Declared outside the block so that it outlives the first game: the second one below starts
  // from the same preferences, as a relaunch would.
  MemoryPreferencesStore store;
  {
    GameHarness h({}, &store);
    h.Start();
    // 150 is enough for the hats hint too, so the playground hint has to win this load and leave
    // the other for the reload.
    h.Game().AddMoney(150);
    h.RunUntil([&] { return h.InScene("CaseFind"); });
    h.Frames(1);
    EXPECT_TRUE(h.IsShown("TutorialPlayground"));
    EXPECT_FALSE(h.IsShown("TutorialHats")) << "never in the same load";
    h.Seconds(5.1);
    EXPECT_FALSE(h.IsShown("TutorialPlayground"));
    h.Game().ReloadLevel();
    h.Frames(2);
    EXPECT_TRUE(h.IsShown("TutorialHats"));
    EXPECT_FALSE(h.IsShown("TutorialPlayground"));
    h.Click("shopButton");
    EXPECT_FALSE(h.IsShown("TutorialHats")) << "the shop hides the hats hint";
  }
  EXPECT_EQ(store.GetInt("ShowedHatsTutorial"), 1);
  EXPECT_EQ(store.GetInt("ShowedPlaygroundTutorial"), 1);
  GameHarness again({}, &store);
  again.Start();
  again.RunUntil([&] { return again.InScene("CaseFind"); });
  again.Frames(1);
  EXPECT_FALSE(again.IsShown("TutorialHats"));
  EXPECT_FALSE(again.IsShown("TutorialPlayground"));
}

// The hints point at the start menu's buttons: a challenge started at once must not play under
// their dim layer (which lets taps through, so nothing else would remove it).
TEST(MenusTest, StartingTheChallengeHidesTheStartMenusHints) {
  struct Case {
    const char* hint;
    int showedPlaygroundTutorial;
  };
  // The hats hint shows once the playground's has been shown in an earlier load.
  for (Case c : {Case{"TutorialPlayground", 0}, Case{"TutorialHats", 1}}) {
    SCOPED_TRACE(c.hint);
    MemoryPreferencesStore store;
    store.SetInt("ShowedPlaygroundTutorial", c.showedPlaygroundTutorial);
    // Exactly the sum from which the hats hint may show. It is set in both cases, so the saved
    // flag alone decides which hint appears.
    store.SetFloat("Money", 150);
    GameHarness h({}, &store);
    h.Start();
    h.RunUntil([&] { return h.InScene("CaseFind"); });
    h.Frames(1);
    // Without this a hint that had not appeared at all would pass the last check.
    ASSERT_TRUE(h.IsShown(c.hint));
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.Game().IsCurrentGameStarted);
    EXPECT_FALSE(h.IsShown(c.hint));
  }
}

TEST(MenusTest, BelowOneHundredFiftyThereIsNoHatsTutorial) {
  MemoryPreferencesStore store;
  // Marks the playground hint as already shown, so that the money, just under the limit, is what
  // holds the hats hint back.
  store.SetInt("ShowedPlaygroundTutorial", 1);
  store.SetFloat("Money", 149.9f);
  GameHarness h({}, &store);
  h.Start();
  h.RunUntil([&] { return h.InScene("CaseFind"); });
  h.Frames(1);
  EXPECT_FALSE(h.IsShown("TutorialHats"));
  EXPECT_EQ(store.GetInt("ShowedHatsTutorial"), 0);
}

TEST(MenusTest, TheContinueButtonGrowsInTwoSecondsAfterTheWinScreen) {
  GameHarness h;
  h.BootToFirstLevel();
  SceneObject& button = *h.Find("continueButton");
  EXPECT_EQ(button.GetTransform().LocalScale().x, 0);
  h.Tap(0.5f, 0.5f);
  h.Game().EndGame(false);
  h.Seconds(2.05);
  ASSERT_TRUE(h.IsShown("WinScreen"));
  // Still short of two seconds after the win screen, so the scale must be exactly 0; 1.2 s later
  // the growth has to be complete.
  h.Seconds(1.9);
  EXPECT_EQ(button.GetTransform().LocalScale().x, 0);
  h.Seconds(1.2);
  EXPECT_NEAR(button.GetTransform().LocalScale().x, 1, 1e-4);
}

}  // namespace
}  // namespace bf
