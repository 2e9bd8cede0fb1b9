/*
 * Runs the game in a harness with simulated services and checks the managers for ads, haptics,
 * reviews and cross promotion. A test sets how a service will answer, calls a manager, lets time
 * pass, then compares callbacks, the clock and the harness's records. Two times matter: h.Now()
 * goes on while an ad is up, whereas the engine clock's Time() stands still at time scale 0.
 * Records pile up over a test, so some checks count from a number taken beforehand.
 */
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/ads_manager.h"
#include "services/cross_promo_manager.h"
#include "services/rate_manager.h"
#include "services/taptics_manager.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::FieldText;
using test::GameHarness;

TEST(AdsManagerTest, FailedLoadsRetryAfterDoublingDelaysUpToSixtyFourSeconds) {
  GameHarness::Options o;
  o.adsFill = false;
  GameHarness h(o);
  h.Start();
  // Each failed load is logged; its retry is a load request that many seconds of game time on.
  std::vector<double> loads;
  // Kept across calls so that each record is looked at once, and a load is stamped with the time
  // of the frame in which it first appears.
  size_t seen = 0;
  auto countLoads = [&] {
    auto records = h.Of("ad");
    for (; seen < records.size(); ++seen)
      if (FieldText(records[seen], "format") == "interstitial" &&
          FieldText(records[seen], "event") == "load")
        loads.push_back(h.engine.GetClock().Time());
  };
  // At 60 frames a second this is 320 s. Nine loads need gaps of 3 + 5 + 9 + 17 + 33 + 65 + 65 +
  // 65 = 262 s, so the capped delay comes up more than once.
  for (int frame = 0; frame < 60 * 320; ++frame) {
    h.Frames(1);
    countLoads();
  }
  ASSERT_GE(loads.size(), 9u);
  // A load completes 1 s after it is asked, then the retry waits 2, 4, … 64, 64 s.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(loads[i + 1] - loads[i], 1.0 + expected[i], 0.05) << "retry " << i + 1;
  EXPECT_EQ(AdsManager::RetryDelay(1), 2);
  EXPECT_EQ(AdsManager::RetryDelay(6), 64);
  // Plain doubling would give 2 to the power 40 here; the cap holds it at 64.
  EXPECT_EQ(AdsManager::RetryDelay(40), 64);
}

TEST(AdsManagerTest, AFinishedRequestsCallbacksNeverRunForALaterFailure) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Seconds(0.5);
  AdsManager& ads = *AdsManager::Instance;
  int successes = 0, failures = 0;
  ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
  // The reload after this ad fails: a failure event after the request has ended.
  h.services->SetAdFill(false);
  h.Seconds(8);
  EXPECT_EQ(successes, 1) << "revenue paid and reward received run the success once";
  // Proves that the reload's failure did arrive within the 8 s, so the zero count below means it
  // was kept from the old callback, not that nothing happened.
  EXPECT_TRUE(h.Logged("Rewarded ad failed to load with error code: NoFill"));
  EXPECT_EQ(failures, 0);
  ads.ShowRewardedAd([&] { ++successes; }, nullptr);
  EXPECT_EQ(h.engine.GetClock().TimeScale(), 1) << "no ad ready: the game goes on";
}

// Nothing of the game runs under a full-screen ad: the success comes at the ad's revenue event,
// but game time stands still until the ad is hidden, whatever event comes meanwhile (the
// interstitial's reload included).
TEST(AdsManagerTest, GameTimeStandsStillFromTheShowToTheHide) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched to the end" : "closed early");
    GameHarness h;
    h.BootToFirstLevel();
    h.Seconds(0.5);
    AdsManager& ads = *AdsManager::Instance;
    int successes = 0;
    double successAt = -1;
    ads.ShowRewardedAd(
        [&] {
          ++successes;
          successAt = h.Now();
        },
        nullptr);
    const double shownAt = h.Now();
    const double gameTime = h.engine.GetClock().Time();
    h.Seconds(1);
    EXPECT_EQ(successes, 1);
    EXPECT_NEAR(successAt - shownAt, 0.5, 0.05) << "at the revenue event, as before";
    EXPECT_EQ(h.engine.GetClock().TimeScale(), 0);
    ads.LoadInterstitial();
    if (!watched) h.Click("adCloseButton");
    ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("AdOverlay"); }, 5));
    // Compared before another frame runs, since the next one may already move game time on.
    EXPECT_EQ(h.engine.GetClock().Time(), gameTime) << "not a moment of game time under the ad";
    h.Frames(1);
    EXPECT_EQ(h.engine.GetClock().TimeScale(), 1);
  }
}

// The social SDK's screens and a full-screen ad each hold game time still: whichever goes first,
// the game runs again only once both have gone.
TEST(AdsManagerTest, GameTimeRunsAgainOnlyOnceNeitherAnAdNorTheSocialSdkCoversTheGame) {
  for (bool socialFirst : {true, false}) {
    SCOPED_TRACE(socialFirst ? "the social SDK uncovers first" : "the ad goes first");
    GameHarness h;
    h.BootToFirstLevel();
    h.Seconds(0.5);
    AdsManager& ads = *AdsManager::Instance;
    ads.ShowRewardedAd(nullptr, nullptr);
    h.Seconds(0.2);
    h.services->SetSocialHidden(true);
    const double gameTime = h.engine.GetClock().Time();
    if (socialFirst) {
      h.services->SetSocialHidden(false);
      h.Frames(2);
      EXPECT_EQ(h.engine.GetClock().TimeScale(), 0) << "the ad is still on screen";
      ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("AdOverlay"); }, 10));
    } else {
      ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("AdOverlay"); }, 10));
      h.Seconds(0.5);
      EXPECT_EQ(h.engine.GetClock().TimeScale(), 0) << "the social SDK's screens are still up";
      EXPECT_EQ(h.engine.GetClock().Time(), gameTime);
      // No frame runs between this and the comparison below, so the clock has had no chance to
      // move.
      h.services->SetSocialHidden(false);
    }
    EXPECT_EQ(h.engine.GetClock().Time(), gameTime) << "not a moment of game time under a cover";
    h.Frames(1);
    EXPECT_EQ(h.engine.GetClock().TimeScale(), 1);
  }
}

TEST(AdsManagerTest, ShowingAnInterstitialWithoutCallbackDropsAPendingSuccess) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Seconds(0.5);
  AdsManager& ads = *AdsManager::Instance;
  int rewards = 0;
  // With display refused the rewarded request ends unpaid. Its success callback is then the stale
  // one that must not run after ShowInterstitial is given null.
  h.services->SetAdDisplayOk(false);
  ads.ShowRewardedAd([&] { ++rewards; }, nullptr);  // display fails: the request ends
  ads.ShowInterstitial(nullptr);
  h.Seconds(6);
  EXPECT_EQ(rewards, 0);
}

TEST(TapticsTest, NamesMatchExactlyAndTheCoolDownDropsCallsWhileClosed) {
  GameHarness h;
  h.Start();
  h.Frames(1);
  TapticsManager& t = *TapticsManager::Instance;
  size_t before = h.Of("haptic").size();
  t.TriggerTaptic("Medium");
  t.TriggerTaptic("");
  t.TriggerTaptic("medium");
  // Only the third call is recorded: names are case sensitive and an empty one is dropped.
  EXPECT_EQ(h.Texts("haptic", "name").size(), before + 1);
  EXPECT_EQ(h.Texts("haptic", "name").back(), "medium");

  // A call with an interval plays only through an open gate, then closes it for that long. Light
  // closes it for 0.25 s, so heavy is dropped at 0.1 s; at 0.1 + 0.2 = 0.3 s the gate is open
  // again and heavy plays.
  t.TriggerTaptic("light", 0.25f);
  h.Seconds(0.1);
  t.TriggerTaptic("heavy", 0.25f);
  t.TriggerTaptic("success");  // the immediate form ignores the gate
  EXPECT_FALSE(t.canUse);
  h.Seconds(0.2);
  t.TriggerTaptic("heavy", 0.25f);
  auto names = h.Texts("haptic", "name");
  EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(before) + 1, names.end()),
            (std::vector<std::string>{"light", "success", "heavy"}));
}

TEST(ReviewTest, AFailedRequestEndsSilentlyAndASuccessfulOneLaunchesTheFlow) {
  GameHarness h;
  h.BootToFirstLevel();
  RateManager& rate = *GameManager::Instance->Object().Get<RateManager>();
  h.services->SetReviewRequestError(3);
  rate.RequestReviewPopup();
  h.Seconds(1);
  EXPECT_EQ(h.Texts("review", "step"), std::vector<std::string>{"request"});
  EXPECT_FALSE(rate._playReviewInfo.has_value());
  h.services->SetReviewRequestError(kReviewNoError);
  rate.RequestReviewPopup();
  // 0.3 s falls after the request has been answered but before the launch has ended; 0.5 s later
  // the info has been let go.
  h.Seconds(0.3);
  EXPECT_TRUE(rate._playReviewInfo.has_value()) << "held while the flow launches";
  h.Seconds(0.5);
  EXPECT_EQ(h.Texts("review", "step"), (std::vector<std::string>{"request", "request", "launch"}));
  EXPECT_FALSE(rate._playReviewInfo.has_value());
}

TEST(CrossPromoTest, APressOpensTheLinkOfTheGameShown) {
  GameHarness h;
  h.BootToFirstLevel();
  CrossPromoManager& promo = *h.Find("CrossPromoButton")->Get<CrossPromoManager>();
  for (int choice = 0; choice < 4; ++choice) {
    promo.LoadRandomGame();
    // Read before the press, as the icon is what tells which game the link must belong to.
    const Sprite* shown = h.Find("CrossPromoIcon")->Get<Image>()->sprite;
    size_t before = h.Of("url").size();
    h.Click("CrossPromoButton");
    auto urls = h.Texts("url", "url");
    // Stops the test if nothing was opened, as urls.back() would then be an earlier round's link
    // or not exist at all.
    ASSERT_EQ(urls.size(), before + 1) << "one press, one link";
    for (const CrossPromoGame& g : promo._games)
      if (g.GameIcon == shown) {
        EXPECT_EQ(urls.back(), g.GameLink);
      }
  }
}

}  // namespace
}  // namespace bf
