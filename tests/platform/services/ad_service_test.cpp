/*
 * Tests of the ad service: loading, showing, the viewer's choices, failures and banners. A test
 * sets the network's behaviour on the services object, asks the ad service for something and runs
 * a counted number of frames. The outcome is read from the events the handlers collect, the trace
 * records with their frame numbers, and the objects on screen. Time is counted in frames, 60 to
 * the second. A full-screen ad must be loaded before it can be shown, and the answers to a load or
 * a show come while frames run, not inside the call.
 */
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_marker.h"
#include "tests/platform/services/services_fixture.h"

namespace bf {
namespace {

using Strings = std::vector<std::string>;

// Each format has its own id, so the id at the end of an entry in told also shows that the event
// came for the right unit.
constexpr const char* kInterstitial = "00000000000000a1";
constexpr const char* kRewarded = "00000000000000b2";
constexpr const char* kBanner = "00000000000000c3";

class Ads : public test::ServicesTest {
 protected:
  Ads() {
    // What the game's handlers would see: every event of both full-screen formats, in order.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      // Taken by reference: the handlers must land in the service's own set of events, not in a
      // copy.
      AdEvents& events = services.Ads().Events(format);
      std::string name(AdFormatName(format));
      // Makes a handler for one event. It copies name because the handler runs long after this
      // pass of the loop has ended; what can stay a pointer because only string literals are
      // passed in.
      auto plain = [this, name](const char* what) {
        return [this, name, what](const std::string& unit, const AdInfo&) {
          told.push_back(name + " " + what + " " + unit);
        };
      };
      // Failure entries end with the error's name instead of the unit, as in "rewarded load_failed
      // NoConnection".
      auto failure = [this, name](const char* what) {
        return [this, name, what](const std::string&, AdErrorCode code, const AdInfo&) {
          told.push_back(name + " " + what + " " + std::string(AdErrorName(code)));
        };
      };
      events.loaded.Subscribe(plain("loaded"));
      events.loadFailed.Subscribe(failure("load_failed"));
      events.displayed.Subscribe(plain("displayed"));
      events.displayFailed.Subscribe(failure("display_failed"));
      events.hidden.Subscribe(plain("hidden"));
      events.clicked.Subscribe(plain("clicked"));
      events.rewardReceived.Subscribe(plain("reward_received"));
      // Summed rather than overwritten, so a payment told twice would show as 0.04 where 0.02 is
      // expected.
      events.revenuePaid.Subscribe([this, name](const std::string&, const AdInfo& info) {
        told.push_back(name + " revenue_paid");
        revenue += info.revenue;
      });
    }
    // Runs frame 0, so a load asked for at the start of a test answers at frame 60.
    Frames(1);
  }

  // Loads a rewarded ad and runs until it has arrived.
  void LoadRewarded() {
    services.Ads().Load(AdFormat::Rewarded, kRewarded);
    Frames(60);
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(services.Ads().IsReady(AdFormat::Rewarded, kRewarded));
    // The load's own entries go, so that a test's expected lists begin with the show.
    told.clear();
    trace.entries.clear();
  }

  // The second argument lets the search find inactive objects: the overlay is switched off, not
  // removed, when an ad ends. Until a first ad has been displayed there is no overlay and the
  // result is null.
  SceneObject* Overlay() const { return engine.FindObjectByName("AdOverlay", true); }
  // Call it only once an ad has been displayed, since the label is used without a null check.
  std::string Countdown() const {
    return engine.FindObjectByName("adCountdownLabel", true)->Get<Label>()->text;
  }

  Strings told;
  double revenue = 0;
};

TEST_F(Ads, ALoadAnswersOneSecondLaterAndIsReadyOnlyThen) {
  services.Ads().Load(AdFormat::Interstitial, kInterstitial);
  services.Ads().Load(AdFormat::Interstitial, kInterstitial);  // already loading: same ad
  // Frame 59 is one short of the full second and frame 60 completes it, which pins the answer to a
  // single frame.
  Frames(59);
  EXPECT_FALSE(services.Ads().IsReady(AdFormat::Interstitial, kInterstitial));
  EXPECT_TRUE(told.empty());
  Frames(1);
  EXPECT_TRUE(services.Ads().IsReady(AdFormat::Interstitial, kInterstitial));
  EXPECT_FALSE(services.Ads().IsReady(AdFormat::Rewarded, kRewarded));
  EXPECT_EQ(told, (Strings{"interstitial loaded 00000000000000a1"}));
  EXPECT_EQ(FrameOfAd("interstitial", "loaded"), 60);
  // Both calls leave a load record, but they share one answer.
  EXPECT_EQ(AdRecords(),
            (Strings{"interstitial load", "interstitial load", "interstitial loaded"}));
}

TEST_F(Ads, WithoutFillOrConnectionALoadFailsWithItsReason) {
  services.SetAdFill(false);
  services.Ads().Load(AdFormat::Interstitial, kInterstitial);
  Frames(60);
  services.SetAdFill(true);
  services.SetOnline(false);
  services.Ads().Load(AdFormat::Rewarded, kRewarded);
  Frames(60);
  EXPECT_EQ(told,
            (Strings{"interstitial load_failed NoFill", "rewarded load_failed NoConnection"}));
  EXPECT_EQ(FrameOfAd("interstitial", "load_failed"), 60);
  // Asked for at frame 60, so the answer is due at 120.
  EXPECT_EQ(FrameOfAd("rewarded", "load_failed"), 120);
  EXPECT_FALSE(services.Ads().IsReady(AdFormat::Rewarded, kRewarded));

  // A failed unit can be asked again, and loads once the network is back.
  services.SetOnline(true);
  services.Ads().Load(AdFormat::Rewarded, kRewarded);
  Frames(60);
  EXPECT_TRUE(services.Ads().IsReady(AdFormat::Rewarded, kRewarded));
}

TEST_F(Ads, ARewardedAdWatchedThroughPaysThenRewardsThenHidesWithTheOverlay) {
  LoadRewarded();
  // The ad's timeline counts from this frame: displayed at +1, paid at +30, rewarded and hidden at
  // +180, which is three seconds.
  int64_t shownAt = Frame();
  services.Ads().Show(AdFormat::Rewarded, kRewarded);
  EXPECT_FALSE(services.Ads().IsReady(AdFormat::Rewarded, kRewarded)) << "one load, one show";
  Frames(1);
  EXPECT_EQ(told, (Strings{"rewarded displayed 00000000000000b2"}));
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->ActiveInHierarchy());
  EXPECT_TRUE(Overlay()->IsPersistent());
  EXPECT_NE(Overlay()->Get<ScreenMarker>(), nullptr);
  EXPECT_EQ(Overlay()->Get<Canvas>()->sortOrder, 100);
  EXPECT_EQ(engine.FindObjectByName("adTitleLabel")->Get<Label>()->text, "Rewarded ad");
  EXPECT_EQ(Countdown(), "Ad closes in 3");

  // The countdown rounds up what is left. At +1 that is 179 frames or 2.98 seconds, shown as 3; at
  // +61 it is 119 frames or 1.98 seconds, shown as 2; at +179 the last frame still shows 1.
  Frames(60);
  EXPECT_EQ(Countdown(), "Ad closes in 2");
  Frames(118);
  EXPECT_TRUE(Overlay()->ActiveInHierarchy());
  EXPECT_EQ(Countdown(), "Ad closes in 1");
  Frames(1);
  EXPECT_FALSE(Overlay()->ActiveInHierarchy());

  // The reward and the end fall in the same frame, so only the order of the list shows that the
  // reward comes first.
  EXPECT_EQ(told, (Strings{"rewarded displayed 00000000000000b2", "rewarded revenue_paid",
                           "rewarded reward_received 00000000000000b2",
                           "rewarded hidden 00000000000000b2"}));
  EXPECT_EQ(AdRecords(), (Strings{"rewarded show", "rewarded displayed", "rewarded revenue_paid",
                                  "rewarded reward_received", "rewarded hidden"}));
  EXPECT_EQ(FrameOfAd("rewarded", "displayed"), shownAt + 1);
  EXPECT_EQ(FrameOfAd("rewarded", "revenue_paid"), shownAt + 30);
  EXPECT_EQ(FrameOfAd("rewarded", "reward_received"), shownAt + 180);
  EXPECT_EQ(FrameOfAd("rewarded", "hidden"), shownAt + 180);
  EXPECT_DOUBLE_EQ(revenue, 0.02);
}

TEST_F(Ads, AnInterstitialEndsHiddenAfterTheWatchTimeWithoutAReward) {
  // 1.5 seconds are 90 frames. After the first of them 1.48 seconds are left, which the countdown
  // shows as 2.
  services.SetAdWatchSeconds(1.5f);
  services.Ads().Load(AdFormat::Interstitial, kInterstitial);
  Frames(60);
  int64_t shownAt = Frame();
  services.Ads().Show(AdFormat::Interstitial, kInterstitial);
  Frames(1);
  EXPECT_EQ(engine.FindObjectByName("adTitleLabel")->Get<Label>()->text, "Interstitial ad");
  EXPECT_EQ(Countdown(), "Ad closes in 2");
  Frames(90);
  EXPECT_EQ(AdRecords(), (Strings{"interstitial load", "interstitial loaded", "interstitial show",
                                  "interstitial displayed", "interstitial revenue_paid",
                                  "interstitial hidden"}));
  EXPECT_EQ(FrameOfAd("interstitial", "hidden"), shownAt + 90);
  EXPECT_FALSE(Overlay()->ActiveInHierarchy());
}

TEST_F(Ads, ViewerChoicesChangeTheEnding) {
  struct Case {
    const char* name;
    bool rewardOn;
    bool closeEarly;
    Strings expected;
  };
  const Case cases[] = {
      {"reward off",
       false,
       false,
       {"rewarded show", "rewarded displayed", "rewarded revenue_paid", "rewarded hidden"}},
      {"closed early",
       true,
       true,
       {"rewarded show", "rewarded displayed", "rewarded revenue_paid", "rewarded hidden"}},
  };
  // The cases share one fixture, so each has to end with its ad hidden; otherwise the next show
  // would be refused as AlreadyShowing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.SetAdRewardOn(c.rewardOn);
    LoadRewarded();
    services.Ads().Show(AdFormat::Rewarded, kRewarded);
    // Past the payment at +30 and well before the end at +180, so closing now costs the reward but
    // not the revenue.
    Frames(60);
    int64_t closedAt = -1;
    if (c.closeEarly) {
      Click("adCloseButton");
      closedAt = Frame();
      EXPECT_FALSE(Overlay()->ActiveInHierarchy()) << "the close button ends the ad at once";
    }
    // Runs beyond +180, where the ad would have ended by itself, so a timer left over from a
    // closed ad would add a reward or a second hidden.
    Frames(240);
    EXPECT_EQ(AdRecords(), c.expected);
    if (c.closeEarly) {
      EXPECT_EQ(FrameOfAd("rewarded", "hidden"), closedAt);
    }
    EXPECT_FALSE(Overlay()->ActiveInHierarchy());
  }
}

TEST_F(Ads, ATapOnTheOverlayIsAClickAndTheAdGoesOn) {
  LoadRewarded();
  services.Ads().Show(AdFormat::Rewarded, kRewarded);
  Frames(1);
  // The tap comes before +30, hence clicked stands ahead of revenue_paid.
  Click("AdOverlay");
  EXPECT_TRUE(Overlay()->ActiveInHierarchy());
  Frames(200);
  EXPECT_EQ(AdRecords(),
            (Strings{"rewarded show", "rewarded displayed", "rewarded clicked",
                     "rewarded revenue_paid", "rewarded reward_received", "rewarded hidden"}));
}

TEST_F(Ads, DisplayFailuresAreToldAtTheNextDispatchAndLeaveNoOverlay) {
  // Not loaded.
  services.Ads().Show(AdFormat::Rewarded, kRewarded);
  EXPECT_TRUE(told.empty()) << "never inside the caller's show";
  Frames(1);
  EXPECT_EQ(told, (Strings{"rewarded display_failed NotReady"}));

  // Loaded, but the network fails to show it: the ad is used up.
  LoadRewarded();
  services.SetAdDisplayOk(false);
  int64_t shownAt = Frame();
  services.Ads().Show(AdFormat::Rewarded, kRewarded);
  Frames(1);
  EXPECT_EQ(told, (Strings{"rewarded display_failed DisplayFailed"}));
  // LoadRewarded has cleared the trace since the NotReady failure, so the record found belongs to
  // this show.
  EXPECT_EQ(FrameOfAd("rewarded", "display_failed"), shownAt + 1);
  EXPECT_FALSE(services.Ads().IsReady(AdFormat::Rewarded, kRewarded));
  EXPECT_EQ(Overlay(), nullptr);
  // Longer than a whole ad: no revenue, reward or hidden may follow a failed display.
  Frames(300);
  EXPECT_EQ(AdRecords(), (Strings{"rewarded show", "rewarded display_failed"}));

  // A second full-screen ad cannot cover one that shows.
  services.SetAdDisplayOk(true);
  LoadRewarded();
  services.Ads().Load(AdFormat::Interstitial, kInterstitial);
  Frames(60);
  told.clear();
  services.Ads().Show(AdFormat::Rewarded, kRewarded);
  // Both shows come in the same frame, before the first ad is told as displayed, so the refusal
  // must go by the accepted show and not by the displayed event.
  services.Ads().Show(AdFormat::Interstitial, kInterstitial);
  Frames(1);
  EXPECT_EQ(told, (Strings{"rewarded displayed 00000000000000b2",
                           "interstitial display_failed AlreadyShowing"}));
  EXPECT_TRUE(services.Ads().IsReady(AdFormat::Interstitial, kInterstitial))
      << "a refused show leaves its ad loaded";
}

TEST_F(Ads, TheBannerShowsOnceBothCreatedAndAskedForAndLoaded) {
  // The wish to show comes before the banner exists and has to be remembered, as has the colour.
  // The load starts with CreateBanner, so the banner appears on the 60th frame.
  services.Ads().ShowBanner(kBanner);
  services.Ads().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  services.Ads().SetBannerBackgroundColor(kBanner, Color{0, 0, 0, 1});
  Frames(59);
  EXPECT_EQ(engine.FindObjectByName("BannerAd"), nullptr);
  Frames(1);
  SceneObject* banner = engine.FindObjectByName("BannerAd");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->IsPersistent());
  EXPECT_EQ(banner->Parent()->Get<Canvas>()->sortOrder, 90);
  ScreenRect rect = engine.UI().RectOf(*banner);
  EXPECT_EQ(rect.size, Vec2(1080, 150));
  // Screen y grows downwards: a top edge at 1770 plus the height of 150 gives 1920.
  EXPECT_EQ(rect.Max().y, 1920.0f) << "along the bottom edge";
  EXPECT_EQ(banner->Get<Image>()->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(engine.FindObjectByName("bannerLabel")->Get<Label>()->text, "Banner ad");

  Click("BannerAd");
  EXPECT_EQ(AdRecords(),
            (Strings{"banner show", "banner load", "banner loaded", "banner clicked"}));
}

TEST_F(Ads, ABannerWithoutFillNeverAppears) {
  services.SetAdFill(false);
  services.Ads().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  services.Ads().ShowBanner(kBanner);
  // Twice the load time, so a second load after the failure would show in the records.
  Frames(120);
  EXPECT_EQ(engine.FindObjectByName("BannerAd"), nullptr);
  EXPECT_EQ(AdRecords(), (Strings{"banner load", "banner show", "banner load_failed"}));
}

}  // namespace
}  // namespace bf
