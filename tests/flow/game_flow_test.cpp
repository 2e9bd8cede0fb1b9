/*
 * Plays the game through a harness as a player and the SDKs would, and checks its flow from launch
 * through a challenge's end to the next level, with money, ads, remote settings and notifications
 * on the way. The tests act by taps, clicks and direct calls on the game manager, let the
 * harness's time run, then read trace records, log lines, widgets or stored preferences. Order
 * matters: a level must be booted and its challenge started before a result is reported. A store
 * that outlives one harness and is handed to the next plays the part of a relaunch.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/local_gamebase.h"
#include "flow/saved_progress.h"
#include "flow/text_format.h"
#include "meta/chest_controller.h"
#include "meta/shop_ui_manager.h"
#include "platform/services/build_settings.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "services/ads_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_harness.h"
#include "ui/reward_multiplier_bar.h"

namespace bf {
namespace {

using test::FieldNumber;
using test::FieldText;
using test::GameHarness;

// With two challenge levels the next level has another scene name, CaseFindAgain, so moving on can
// be told from reloading. Under the default options a won level leads back to CaseFind.
GameHarness::Options WithTwoLevels() {
  GameHarness::Options o;
  o.scenes = test::TwoLevelBuildOrder;
  return o;
}

// Event names of one ad format in trace order, from the harness's whole run so far, so a count
// taken from them covers the entire test and not just the last step.
std::vector<std::string> Events(const GameHarness& h, const std::string& format) {
  std::vector<std::string> out;
  for (const TraceRecord& r : h.Of("ad"))
    if (FieldText(r, "format") == format) out.push_back(FieldText(r, "event"));
  return out;
}

// Runs until a new record of a kind (with a field value) appears; returns the unscaled time
// then.
double WaitFor(GameHarness& h, const std::string& ev, const std::string& field = "",
               const std::string& value = "", double seconds = 30) {
  // Records already in the trace do not count. Call this after the action that causes the record
  // but before the record is written; one written earlier is never seen and the wait runs to its
  // limit.
  size_t known = h.Of(ev).size();
  auto seen = [&] {
    auto records = h.Of(ev);
    // An empty field accepts any new record of the kind; otherwise the field's text must equal the
    // value.
    for (size_t i = known; i < records.size(); ++i)
      if (field.empty() || FieldText(records[i], field) == value) return true;
    return false;
  };
  // A timeout fails the test but does not stop it: the caller goes on with the time at which the
  // wait gave up.
  EXPECT_TRUE(h.RunUntil(seen, seconds)) << "no " << ev << " " << field << "=" << value;
  return h.Now();
}

int Count(const std::vector<std::string>& v, const std::string& what) {
  return static_cast<int>(std::count(v.begin(), v.end(), what));
}

// Starts the challenge of the level shown with a tap in the middle of the screen.
void StartChallenge(GameHarness& h) {
  h.Tap(0.5f, 0.5f);
  // A failed assertion leaves only this helper; the calling test carries on after it.
  ASSERT_TRUE(h.Game().IsCurrentGameStarted);
}

// Wins the running challenge as a mini-game would and waits for the win screen.
void Win(GameHarness& h) {
  // The argument says whether the player failed, so false is a win. The win screen follows about 2
  // s later, well inside the wait's 30 s.
  h.Game().EndGame(false);
  WaitFor(h, "screen", "name", "WinScreen");
}

TEST(LaunchTest, FirstLaunchLoadsLevelOneASecondAfterTheSocialSdkThenRestoresTheSavedLevel) {
  // Declared outside the block, the store outlives the first harness, so the second one starts
  // from what the first saved.
  MemoryPreferencesStore store;
  {
    GameHarness h(WithTwoLevels(), &store);
    h.Start();
    EXPECT_TRUE(h.InScene("Startup"));
    EXPECT_TRUE(h.Game().loadingInitScene);
    EXPECT_FALSE(h.IsShown("tapToStart")) << "the splash asks for no tap that starts nothing";
    // The social SDK reports at 0.5 s; the first level follows one second later.
    double loaded = WaitFor(h, "scene", "name", "CaseFind");
    // 0.5 s for the SDK plus 1 s of delay gives 1.5 s. The tolerance of 0.02 is a little more than
    // one frame of 1/60 s, since the load can fall only on a frame.
    EXPECT_NEAR(loaded, 1.5, 0.02);
    EXPECT_TRUE(h.IsShown("tapToStart"));
    // The default asked for is 1, so an absent key would fail here: the 0 must really have been
    // written.
    EXPECT_EQ(store.GetInt("FirstBoot", 1), 0);
    EXPECT_FALSE(h.Game().loadingInitScene);
    h.Game().AddMoney(123.5);
    h.Game().GetNextLevel();  // level 2
    h.Frames(1);
    // The level number is stored on pause. Without this call the second launch would not find
    // level 2 in the store.
    h.runtime.Pause(true);
    EXPECT_EQ(store.GetInt("SavedLastLevel"), 2);
  }
  GameHarness h(WithTwoLevels(), &store);
  h.Start();
  WaitFor(h, "scene", "name", "CaseFindAgain");
  h.Frames(1);
  EXPECT_EQ(h.Game().CurrentLevel, 2);
  EXPECT_EQ(h.Game().Money(), 123.5);
  EXPECT_EQ(h.Find("moneyUI")->Get<Label>()->text, "124") << "F0 rounds halves away from zero";
}

TEST(LaunchTest, AStoredLevelThatIsNoChallengeStartsAtLevelOne) {
  // Build order of 4: levels 1 and 2, the playground at 3.
  struct Case {
    int stored;
    int expected;
  };
  // 0 is the start-up scene, 3 the playground, 9 lies past the end and -4 before the start, so all
  // four fall back to level 1. The stored 2 is a real challenge level and is kept.
  for (Case c : {Case{0, 1}, Case{2, 2}, Case{3, 1}, Case{9, 1}, Case{-4, 1}}) {
    MemoryPreferencesStore store;
    // A finished first launch leaves FirstBoot at 0, so this store looks like that of a later
    // launch.
    store.SetInt("FirstBoot", 0);
    store.SetInt("SavedLastLevel", c.stored);
    GameHarness h(WithTwoLevels(), &store);
    h.Start();
    // The level is already settled after Start, before its scene loads; the wait then checks that
    // the scene loaded has the same index.
    EXPECT_EQ(h.Game().CurrentLevel, c.expected) << "stored " << c.stored;
    WaitFor(h, "scene", "index", std::to_string(c.expected));
  }
}

// A stored value can be one the game never stores (a file edited by hand keeps a valid
// checksum): it loads as its default, told in one log line.
TEST(LaunchTest, AStoredValueTheGameNeverStoresLoadsAsItsDefault) {
  struct Case {
    const char* key;
    PrefValue stored;
    const char* line;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The first five cases have the right kind but a value out of range. The last three have the
  // wrong kind, where even a plausible amount such as int 500 is refused. The escape character of
  // the last one must reach the log spelled out, not raw.
  for (const Case& c :
       {Case{"Money", std::numeric_limits<float>::quiet_NaN(),
             "Stored Money nan is not a value the game stores; using 0"},
        Case{"Money", inf, "Stored Money inf is not a value the game stores; using 0"},
        Case{"Money", -5.0f, "Stored Money -5 is not a value the game stores; using 0"},
        Case{"CurrentChallenge", std::numeric_limits<int>::max(),
             "Stored CurrentChallenge 2147483647 is not a value the game stores; using 1"},
        Case{"CurrentChallenge", 0,
             "Stored CurrentChallenge 0 is not a value the game stores; using 1"},
        // Of another kind: the value must not pass for an absent key in silence.
        Case{"Money", 500, "Stored Money int 500 is not a value the game stores; using 0"},
        Case{"CurrentChallenge", 3.0f,
             "Stored CurrentChallenge float 3 is not a value the game stores; using 1"},
        Case{"CurrentChallenge", std::string("\x1b[2J"),
             "Stored CurrentChallenge text '\\x1b[2J' is not a value the game stores; using 1"}}) {
    SCOPED_TRACE(c.line);
    MemoryPreferencesStore store;
    // Picks the setter by the type the case holds, not by the key, so that an int can be stored
    // under Money, which the game keeps as a float.
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) store.SetInt(c.key, v);
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) store.SetFloat(c.key, v);
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
            store.SetString(c.key, v);
        },
        c.stored);
    GameHarness h({}, &store);
    h.Start();
    EXPECT_EQ(h.Game().Money(), 0);
    EXPECT_EQ(h.Game().currentChallenge, 1);
    // Exactly one line: the bad value is reported once, and the other key, absent from the store,
    // is not reported at all.
    EXPECT_EQ(std::count_if(h.logs.begin(), h.logs.end(),
                            [](const std::string& l) { return l.starts_with("Stored "); }),
              1);
    EXPECT_TRUE(h.Logged(c.line));
  }
}

TEST(ChallengeTest, TheChallengeNumberStopsAtItsLastValue) {
  MemoryPreferencesStore store;
  // Starting at the last value, the win has nothing left to raise the number to, so both the
  // running number and the stored one must stay put.
  store.SetInt("CurrentChallenge", saved::kLastChallenge);
  GameHarness h({}, &store);
  h.BootToFirstLevel();
  EXPECT_EQ(h.Game().currentChallenge, saved::kLastChallenge);
  h.Tap(0.5f, 0.5f);
  h.Game().EndGame(false);
  // The 2 s between the result and the win screen, plus three frames to spare.
  h.Seconds(2.05);
  ASSERT_TRUE(h.IsShown("WinScreen"));
  EXPECT_EQ(h.Game().currentChallenge, saved::kLastChallenge);
  EXPECT_EQ(store.GetInt("CurrentChallenge"), saved::kLastChallenge);
}

TEST(ChallengeTest, AWonChallengeRaisesTheNumberAndOpensTheWinScreen) {
  GameHarness h;
  h.BootToFirstLevel();
  StartChallenge(h);
  EXPECT_EQ(h.Texts("analytics", "status"), std::vector<std::string>{"start"});
  EXPECT_EQ(h.Texts("analytics", "level"), std::vector<std::string>{"1"});
  EXPECT_TRUE(h.IsShown("GameUI"));
  EXPECT_FALSE(h.IsShown("StartMenu"));

  double ended = h.Now();
  h.Game().EndGame(false);
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
  double success = WaitFor(h, "haptic", "name", "success");
  EXPECT_NEAR(success - ended, 2.0, 0.02);
  EXPECT_EQ(h.prefs.GetInt("CurrentChallenge"), 2);
  EXPECT_EQ(h.Texts("analytics", "status"), (std::vector<std::string>{"start", "complete"}));
  // The second record says 2 because the number is already raised when "complete" is sent. A loss
  // sends 1 both times.
  EXPECT_EQ(h.Texts("analytics", "level"), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(h.IsShown("WinScreen"));
  EXPECT_FALSE(h.IsShown("GameUI"));
  EXPECT_TRUE(h.IsShown("ChestUI")) << "a hat is still locked";
  WaitFor(h, "review", "step", "launch");

  auto* bar = h.Find("BarTest")->Get<BarTest>();
  EXPECT_TRUE(bar->isBarRunning);
  float before = h.Find("BarTest")->GetTransform().EulerAngles().z;
  h.Seconds(0.5);
  EXPECT_NE(h.Find("BarTest")->GetTransform().EulerAngles().z, before) << "the needle swings";
  // Fails only if the decline button shows too early. Once 2 s have passed since the win, the
  // second operand is false and either state is accepted, because the wait for the review may have
  // taken that long.
  EXPECT_FALSE(h.IsShown("noThanksButton") && h.Now() - success < 2.0);
}

TEST(ChallengeTest, ALostChallengeShowsTheLoseScreenAndReviveMovesOnWithoutRaisingTheNumber) {
  GameHarness h(WithTwoLevels());
  h.BootToFirstLevel();
  h.services->DeliverRemoteConfig({{"Revive", "true"}, {"ShowAdsAfter", "0"}});
  // Gives the game a frame to take in the delivered values before they are checked.
  h.Frames(1);
  ASSERT_TRUE(h.Game().CanRevive);
  StartChallenge(h);
  double ended = h.Now();
  h.Game().EndGame(true);
  double failure = WaitFor(h, "haptic", "name", "failure");
  EXPECT_NEAR(failure - ended, 2.0, 0.02);
  EXPECT_EQ(h.Texts("analytics", "status"), (std::vector<std::string>{"start", "fail"}));
  EXPECT_EQ(h.Texts("analytics", "level"), (std::vector<std::string>{"1", "1"}));
  EXPECT_TRUE(h.IsShown("LoseScreen"));
  EXPECT_TRUE(h.IsShown("reviveButton"));
  // With a revive on offer the retry button starts at scale 0. Without one it stands at full size
  // from the start, as the next test checks.
  EXPECT_EQ(h.Find("recontinueButton")->GetTransform().LocalScale().x, 0) << "it grows in later";

  h.Click("reviveButton");
  WaitFor(h, "scene", "name", "CaseFindAgain");
  // Reviving leads to the next level and pays the base 50, but the challenge was not won, so its
  // number stays at 1.
  EXPECT_EQ(h.Game().currentChallenge, 1);
  EXPECT_EQ(h.Game().Money(), 50);
  EXPECT_TRUE(h.IsShown("StartMenu"));
  EXPECT_FALSE(h.IsShown("LoseScreen"));
  EXPECT_EQ(Count(Events(h, "rewarded"), "show"), 1);
}

TEST(ChallengeTest, WithoutReviveTheLoseScreenKeepsItsRetryButtonAndRetryReloads) {
  GameHarness h;
  h.BootToFirstLevel();
  // Revive is not delivered here, so the lose screen must offer the retry alone.
  h.services->DeliverRemoteConfig({{"FailAd", "true"}});
  StartChallenge(h);
  h.Game().EndGame(true);
  WaitFor(h, "screen", "name", "LoseScreen");
  EXPECT_FALSE(h.IsShown("reviveButton"));
  EXPECT_EQ(h.Find("recontinueButton")->GetTransform().LocalScale().x, 1);
  h.Click("recontinueButton");
  // The scene has the same name before and after. Only a new scene record ends this wait, so it
  // does prove a reload.
  WaitFor(h, "scene", "name", "CaseFind");
  EXPECT_EQ(Count(Events(h, "interstitial"), "show"), 0) << "FailAd skips the retry's ad";
  EXPECT_TRUE(h.Logged("It's higher than 2 Recontinue"));
}

TEST(ChallengeTest, ContinueShowsAnInterstitialFirstWhileTheChallengeNumberReachesTheThreshold) {
  GameHarness h(WithTwoLevels());
  h.BootToFirstLevel();
  // The interstitial can only be shown once loaded, so the test lets the ads load before it plays
  // on.
  WaitFor(h, "ad", "event", "loaded");
  StartChallenge(h);
  Win(h);
  h.Seconds(3.2);  // the continue button has grown in
  // The number of records so far is also the index of the first one the click will add, which is
  // read below to see that the first change is to 0.
  size_t scalesBefore = h.Of("timescale").size();
  h.Click("continueButton");
  EXPECT_TRUE(h.Logged("It's higher than 2 Continue"));
  EXPECT_EQ(Count(Events(h, "interstitial"), "show"), 1);
  ASSERT_GT(h.Of("timescale").size(), scalesBefore);
  EXPECT_EQ(FieldNumber(h.Of("timescale")[scalesBefore], "value"), 0) << "the game pauses";
  EXPECT_EQ(h.Game().Money(), 0) << "nothing is paid before the ad ends";
  // The harness's time goes on while the game's time scale is 0, so the wait can end although the
  // game stands still.
  WaitFor(h, "scene", "name", "CaseFindAgain");
  EXPECT_EQ(h.Game().Money(), 50) << "paid at the ad's revenue event";
  // The next level has loaded under the ad, but nothing of it runs until the ad is hidden.
  EXPECT_EQ(h.engine.GetClock().TimeScale(), 0);
  EXPECT_EQ(FieldNumber(h.Of("timescale").back(), "value"), 0);
  WaitFor(h, "ad", "event", "hidden");
  EXPECT_EQ(h.engine.GetClock().TimeScale(), 1);
}

TEST(ChallengeTest, BelowTheThresholdContinuePaysAtOnce) {
  GameHarness h(WithTwoLevels());
  h.BootToFirstLevel();
  // The win raises the number from 1 to 2. That is enough for an ad under the default threshold,
  // as in the test above, but not under a threshold of 3.
  h.services->DeliverRemoteConfig({{"ShowAdsAfter", "3"}});
  StartChallenge(h);
  Win(h);  // challenge number 2 < 3
  h.Seconds(3.2);
  h.Click("continueButton");
  // Nothing is waited for between the click and this check, so the payment cannot depend on an ad
  // or on the scene load.
  EXPECT_EQ(h.Game().Money(), 50);
  EXPECT_EQ(Count(Events(h, "interstitial"), "show"), 0);
  WaitFor(h, "scene", "name", "CaseFindAgain");
}

// Wins the first challenge with a rewarded ad loaded and taps Get x 1.3 s into the needle's
// swing; returns the needle.
BarTest& WinAndTapGetX(GameHarness& h) {
  h.BootToFirstLevel();
  WaitFor(h, "ad", "event", "loaded");
  StartChallenge(h);
  Win(h);
  h.Seconds(1.3);
  auto* bar = h.Find("BarTest")->Get<BarTest>();
  h.Click("getXMoney");
  // The needle belongs to the harness passed in and is handed back so that the caller can read the
  // multiplier held at the tap. Do not use it after that harness is gone.
  return *bar;
}

TEST(ChallengeTest, TheRewardPaysFiftyTimesTheMultiplierReachedWhenTheAdStarted) {
  GameHarness h;
  BarTest* bar = &WinAndTapGetX(h);
  // Read right after the click, before time moves on, so it is the value the payment is measured
  // against.
  float atStart = bar->GetValue(true);
  EXPECT_EQ(h.engine.GetClock().TimeScale(), 0);
  h.Seconds(0.3);
  EXPECT_EQ(bar->GetValue(true), atStart) << "the needle stands still while the ad shows";
  WaitFor(h, "scene", "name", "CaseFind");
  EXPECT_FLOAT_EQ(static_cast<float>(h.Game().Money()), atStart * 50.0f);
  // More than 100 means a multiplier above 2, so a payment of the base 50 could not pass
  // unnoticed.
  EXPECT_GT(h.Game().Money(), 100);
}

// The social SDK's screens cover the game as a full-screen ad does: no tap starts the challenge
// and no button under them is clicked until they have gone.
TEST(ChallengeTest, UnderTheSocialSdksScreensNoPressReachesTheGame) {
  GameHarness h;
  h.BootToFirstLevel();
  h.services->SetSocialHidden(true);
  EXPECT_TRUE(h.IsShown("SocialOverlay"));
  h.Tap(0.5f, 0.5f);
  h.Click("shopButton");
  // A few frames let a press that was merely delayed, not dropped, show its effect.
  h.Frames(5);
  EXPECT_FALSE(h.Game().IsCurrentGameStarted);
  EXPECT_FALSE(h.IsShown("ShopUI"));
  h.services->SetSocialHidden(false);
  // The same tap as before now works, which shows that the overlay held it back and not its
  // position.
  h.Tap(0.5f, 0.5f);
  EXPECT_TRUE(h.Game().IsCurrentGameStarted);
}

// However soon the viewer closes the rewarded ad, its end lets the win screen go on as a longer
// ad does: the multiplier held at the tap is paid and the next level comes, never a needle held
// until the player taps again.
TEST(ChallengeTest, ARewardedAdClosedAtOnceEndsTheRewardAsALongerOneDoes) {
  for (double closeAfter : {0.1, 1.0, 60.0}) {
    SCOPED_TRACE(std::to_string(closeAfter) + " s of the ad");
    GameHarness h;
    const float held = WinAndTapGetX(h).GetValue(true);
    // Closing the ad early means something only if the ad is really up at this point.
    ASSERT_TRUE(h.IsShown("AdOverlay"));
    h.Seconds(closeAfter);
    // After 60 s the ad may have ended by itself, so its button is clicked only while the overlay
    // still shows.
    if (h.IsShown("AdOverlay")) h.Click("adCloseButton");
    EXPECT_TRUE(h.RunUntil([&] { return h.InScene("CaseFind"); }, 10));
    EXPECT_FLOAT_EQ(static_cast<float>(h.Game().Money()), held * 50.0f);
    // The ad had set the time scale to 0; back at 1, the game runs again however the ad ended.
    EXPECT_EQ(h.engine.GetClock().TimeScale(), 1);
  }
}

// The labels are drawn at the physics steps and the needle moves with the tweens after them: a
// tap pays what the labels showed, also when the sweep ends or turns in the frames around it.
TEST(ChallengeTest, TheRewardPaysTheMultiplierShownAtTheTap) {
  for (int framesLeft : {0, 1, 2, 3, 4, 30}) {
    SCOPED_TRACE(std::to_string(framesLeft) + " frames before the sweep ends");
    GameHarness h;
    h.BootToFirstLevel();
    WaitFor(h, "ad", "event", "loaded");
    StartChallenge(h);
    Win(h);
    auto* bar = h.Find("BarTest")->Get<BarTest>();
    h.Seconds(1.2);  // into the second sweep
    // The value is taken to climb from 0 to 1 in 60 frames, so 30 frames left means waiting for 1
    // - 0.5 - 0.01 = 0.49, and 0 frames left for 0.99. The 0.01 keeps rounding from pushing the
    // stop a frame later.
    ASSERT_TRUE(h.RunUntil(
        [&] { return bar->currentValue >= 1.0f - static_cast<float>(framesLeft) / 60.0f - 0.01f; },
        2));
    SceneObject& reward = *h.Find("getXMoney");
    Vec2 at = h.engine.UI().RectOf(reward).center;
    // Press and release are sent separately, not as one click, so that the labels can be read in
    // between, as the player sees them with the finger down.
    h.engine.Input().Press(0, at);
    h.Frames(1);
    const std::string coins = h.Find("coinsLabel")->Get<Label>()->text;
    const std::string getX = h.Find("getXLabel")->Get<Label>()->text;
    // Taken before the release, because the release is what triggers the reward, and the needle
    // may move on in that frame.
    const float shown = bar->val;
    h.engine.Input().Release(0, at);
    h.Frames(1);
    ASSERT_TRUE(h.Logged("Clicked on reward"));
    WaitFor(h, "scene", "name", "CaseFind");
    EXPECT_FLOAT_EQ(static_cast<float>(h.Game().Money()), shown * 50.0f) << getX;
    // The label shows the rounded amount while the exact one is paid: a multiplier of 2.75 would
    // pay 137.5 and read 138.
    EXPECT_EQ(FormatF0(h.Game().Money()), coins);
  }
}

TEST(ChallengeTest, WithoutARewardedAdTheRewardPaysTheBaseFifty) {
  GameHarness::Options o;
  // No ad is ever there to show, so the reward has to be settled without one, directly at the
  // click.
  o.adsFill = false;
  GameHarness h(o);
  h.BootToFirstLevel();
  StartChallenge(h);
  Win(h);
  h.Click("getXMoney");
  EXPECT_EQ(h.Game().Money(), 50);
  EXPECT_TRUE(h.Logged("Test 1"));
  WaitFor(h, "scene", "name", "CaseFind");
}

TEST(LevelSequenceTest, ARandomLevelIsAlwaysAChallengeLevelNeverThePlayground) {
  GameHarness h(WithTwoLevels());
  h.BootToFirstLevel();
  // The playground comes last in the build order, so its index is the scene count less one: 3 with
  // two levels, after the start-up scene at 0.
  int playground = h.engine.SceneCount() - 1;
  ASSERT_EQ(h.engine.Scenes().At(playground).name, "Playground");
  std::vector<int> drawn(static_cast<size_t>(playground + 1));
  // Were both levels equally likely, 200 draws would miss one of them with a chance of about 2 to
  // the power -199, so the counts below can be required to be above 0.
  for (int i = 0; i < 200; ++i)
    ++drawn[static_cast<size_t>(h.Game().GetRandomLevel(0))];
  EXPECT_EQ(drawn[0], 0);
  EXPECT_GT(drawn[1], 0);
  EXPECT_GT(drawn[2], 0);
  EXPECT_EQ(drawn[static_cast<size_t>(playground)], 0) << "the playground is no level";
}

TEST(ChallengeTest, ASecondResultNeverPlaysASecondOutcome) {
  GameHarness h;
  h.BootToFirstLevel();
  StartChallenge(h);
  h.Game().EndGame(false);
  // The opposite result arrives while the first one's 2 s delay is still running; the first must
  // win.
  h.Game().EndGame(true);
  // Longer than the 2 s delay, so a second outcome would have had time to appear.
  h.Seconds(2.5);
  EXPECT_EQ(h.Of("end").size(), 1u);
  EXPECT_EQ(h.Texts("haptic", "name"), std::vector<std::string>{"success"});
  EXPECT_FALSE(h.IsShown("LoseScreen"));
}

TEST(MiniGameFaceTest, AChallengeSeesItsRunReportsItsEndOnceAndPlaysHapticsByName) {
  GameHarness h;
  h.BootToFirstLevel();
  LocalGamebase* game = h.engine.FindByType<LocalGamebase>();
  ASSERT_NE(game, nullptr);
  EXPECT_NE(game->ChallengeTimer(), nullptr);
  EXPECT_FALSE(game->IsChallengeRunning());
  StartChallenge(h);
  EXPECT_TRUE(game->IsChallengeRunning());
  game->Haptic("light");
  // An unknown name is dropped without a record: the list checked below goes straight from "light"
  // to "failure".
  game->Haptic("no such effect");
  game->EndChallenge(true);
  // The challenge has already ended as lost, so this win must change nothing.
  game->EndChallenge(false);
  EXPECT_FALSE(game->IsChallengeRunning());
  h.Seconds(2.5);
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});
  EXPECT_EQ(h.Texts("haptic", "name"), (std::vector<std::string>{"light", "failure"}));
  EXPECT_TRUE(h.IsShown("LoseScreen"));
}

// The smallest mini-game there can be: its StartGame is empty, so whatever the test sees comes
// from LocalGamebase itself.
struct BareMiniGame : LocalGamebase {
  BF_COMPONENT(BareMiniGame, LocalGamebase)
  void StartGame() override {}
};

// Gives these tests a bare engine, with no game manager for the mini-game to reach.
class MiniGameAloneTest : public test::EngineTest {};

TEST_F(MiniGameAloneTest, WithoutTheGameAroundItTheFaceDoesNothingAndAnInterstitialEndsAtOnce) {
  auto& game = engine.CreateObject("game").Add<BareMiniGame>();
  Frames(1);
  EXPECT_FALSE(game.IsChallengeRunning());
  game.EndChallenge(false);
  game.Haptic("success");
  int ended = 0;
  // The callback must run exactly once and before the call returns. A mini-game that goes on only
  // from its callback would otherwise stand still for good.
  game.ShowInterstitial([&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(game.ChallengeTimer(), nullptr);
}

TEST(ChallengeTest, TheTimerLosesTheChallengeAfterFiftyNineSeconds) {
  GameHarness h;
  h.BootToFirstLevel();
  double started = h.Now();
  StartChallenge(h);
  EXPECT_EQ(h.Find("Timer")->Get<Label>()->text, "00:59");
  // The limit is raised to 70 s because the default of 30 s would give up before the 59 s are
  // over.
  double ended = WaitFor(h, "end", "", "", 70);
  EXPECT_NEAR(ended - started, 59.0, 0.05);
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});
  EXPECT_EQ(h.Find("Timer")->Get<Label>()->text, "00:0");
}

TEST(ChallengeTest, ATapInThePlaygroundDoesNotBlockTheNextLevelsStart) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Click("playgroundButton");
  WaitFor(h, "scene", "name", "Playground");
  h.Frames(2);
  h.Tap(0.5f, 0.3f);  // the playground's "challenge" starts and has nothing to end it
  ASSERT_TRUE(h.Game().IsCurrentGameStarted);
  h.Click("goBackButton");
  WaitFor(h, "scene", "name", "CaseFind");
  h.Frames(2);
  StartChallenge(h);
}

TEST(ConnectionTest, OfflineStartShowsTheNoticeAndOnlineInitialisesTheAds) {
  GameHarness::Options o;
  o.online = false;
  GameHarness h(o);
  h.Start();
  WaitFor(h, "screen", "name", "NoConnectionUI");
  EXPECT_TRUE(h.IsShown("NoConnectionUI"));
  EXPECT_TRUE(h.Logged("Show ~no internet connection~"));
  h.Seconds(5);
  // In the 5 s just run, an online game would have loaded its ads.
  EXPECT_TRUE(h.Of("ad").empty()) << "no ad is initialised offline";
  EXPECT_FALSE(AdsManager::Instance->AdsInitialized);
  h.services->SetOnline(true);
  // Time for the game to notice the connection; the 2 s further down are for the ads to load.
  h.Seconds(3);
  EXPECT_FALSE(h.IsShown("NoConnectionUI"));
  EXPECT_TRUE(AdsManager::Instance->AdsInitialized);
  EXPECT_TRUE(h.Logged("Has internet connection now"));
  h.Seconds(2);
  EXPECT_GE(Count(Events(h, "interstitial"), "loaded"), 1);
  EXPECT_GE(Count(Events(h, "rewarded"), "loaded"), 1);
}

TEST(ApplicationEventsTest, FocusSchedulesAndCancelsTheReturnNotificationPauseSavesTheLevel) {
  GameHarness h;
  h.BootToFirstLevel();
  // Counted from here, so notifications sent during the boot do not matter.
  size_t before = h.Of("notification").size();
  h.runtime.Focus(false);
  h.runtime.Focus(false);
  h.runtime.Focus(true);
  auto records = h.Of("notification");
  ASSERT_EQ(records.size(), before + 3);
  for (size_t i : {before, before + 1}) {
    EXPECT_EQ(FieldText(records[i], "action"), "send");
    EXPECT_EQ(FieldText(records[i], "title"), "Brackenfall");
    EXPECT_EQ(FieldText(records[i], "text"), "We miss you! New challenges are waiting for you!");
    // 1440 minutes are 24 hours, so the reminder comes a day after the player leaves.
    EXPECT_EQ(FieldNumber(records[i], "delay_minutes"), 1440);
  }
  EXPECT_EQ(FieldText(records[before + 2], "action"), "cancel_all");
  // A default of -1 tells an absent key from a stored level: changes of focus alone must not have
  // saved anything, only the pause below does.
  EXPECT_EQ(h.prefs.GetInt("SavedLastLevel", -1), -1);
  h.runtime.Pause(true);
  EXPECT_EQ(h.prefs.GetInt("SavedLastLevel", -1), 1);
}

TEST(RemoteConfigTest, FlagsParseInAnyCaseAndABadValueStopsTheUpdateAtItsKey) {
  GameHarness h;
  h.BootToFirstLevel();
  h.services->DeliverRemoteConfig(
      {{"Revive", " TRUE "}, {"ShowAdsAfter", "4"}, {"FailAd", "True"}});
  h.Frames(1);
  EXPECT_TRUE(h.Game().CanRevive);
  EXPECT_EQ(h.Game().ShowAdsAfterXChallenges, 4);
  EXPECT_TRUE(h.Game().SkipFailAd);
  EXPECT_TRUE(h.Logged("UseIronSRC:false"));

  // "yes" is no boolean: the keys before it take their new values, the rest keep theirs.
  h.services->DeliverRemoteConfig(
      {{"UseIronSRC", "true"}, {"AddRunner", "TRUE"}, {"Revive", "yes"}, {"ShowAdsAfter", "9"}});
  h.Frames(1);
  EXPECT_TRUE(h.Game().UseIronSRC);
  EXPECT_TRUE(h.Game().AddRunner);
  EXPECT_TRUE(h.Game().CanRevive);
  // The 9 is a valid number, but it comes after the bad Revive, so the 4 from the first delivery
  // stays. Revive itself also keeps its old value and does not turn false.
  EXPECT_EQ(h.Game().ShowAdsAfterXChallenges, 4);
  EXPECT_TRUE(h.Game().SkipFailAd);
}

TEST(MoneyTest, RemovingMoreThanTheMoneyFailsAndMoneyIsStoredAsAFloat) {
  GameHarness h;
  h.BootToFirstLevel();
  // Quarters and halves are exact in binary, so the sums below can be compared for equality.
  h.Game().AddMoney(100.25);
  EXPECT_FALSE(h.Game().RemoveMoney(100.5));
  // A refused removal takes nothing, not even the part that was there.
  EXPECT_EQ(h.Game().Money(), 100.25);
  EXPECT_TRUE(h.Game().RemoveMoney(100.25));
  EXPECT_EQ(h.Game().Money(), 0);
  // 16777217 is 2 to the power 24 plus 1, the first whole number a float cannot hold, so the
  // stored value is one less.
  h.Game().AddMoney(16777217.0);
  EXPECT_EQ(h.prefs.GetFloat("Money"), 16777216.0f) << "float precision";
}

}  // namespace
}  // namespace bf
