/*
 * Runs full-screen ads as one request at a time. InitializeAds starts the SDK, whose callback
 * subscribes the event handlers and loads the first ads. A show call stores its callbacks and
 * marks its format as pending; the service's events then lead to Succeed or Fail, which end the
 * request. Both full-screen formats share one set of handlers, told apart by a small table of
 * member pointers. Game time stops from the show call until the ad is hidden or fails to display.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/services/service_hub.h"
#include "platform/services/social_sdk.h"
#include "services/game_sounds.h"
#include "services/sound_manager.h"

namespace bf {

Ref<AdsManager> AdsManager::Instance;

// The manager created last is the one the static entry points use.
void AdsManager::OnCreate() {
  Instance = Ref<AdsManager>(this);
}

AdService& AdsManager::Ads() const {
  return GetEngine().Services().Ads();
}

float AdsManager::RetryDelay(int attempt) {
  // Doubles with each failure: attempt 1 gives 2 seconds, attempt 3 gives 8, and attempt 9 is
  // clamped to 6 and gives 64.
  return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void AdsManager::SetTimeScale(float scale) {
  // A scale of 0 gets through at any time. Any other scale is dropped while something covers the
  // game, not kept for later, so whoever uncovers it has to ask again.
  if (scale != 0 && (onScreen_ || GetEngine().Services().Social().HidesTheGame())) return;
  GetClock().SetTimeScale(scale);
}

void AdsManager::SetCovered(bool covered) {
  GetEngine().Subsystem<AudioSystem>().SetSilenced(Silence::Ad, covered);
}

void AdsManager::InitializeAds() {
  // Set when initialisation is asked for, not when the SDK has answered.
  AdsInitialized = true;
  Ads().SetSdkKey(sdkKey);
  Ads().Initialize(Bound(this, &AdsManager::OnSdkInitialized));
  // The banner itself is created once the service has initialised.
  Ads().ShowBanner(bannerUnitId);
}

void AdsManager::OnSdkInitialized() {
  Log("Ad SDK initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

// The handlers copy the table, because callers pass a temporary that is gone by the time an event
// arrives. They also test their Ref to the manager before using it.
void AdsManager::InitializeFullScreenAds(const FullScreenFormat& f) {
  AdEvents& events = Ads().Events(f.format);
  Ref<AdsManager> self(this);
  events.loaded.Subscribe([self, f](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log(std::string(f.name) + " loaded");
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    self.Get()->*f.retryAttempt = 0;
    if (f.resumeOnLoad) self->SetTimeScale(1);
  });
  events.loadFailed.Subscribe([self, f](const std::string&, AdErrorCode code, const AdInfo&) {
    if (!self) return;
    ++(self.Get()->*f.retryAttempt);
    self->Log(std::string(f.name) +
              " failed to load with error code: " + std::string(AdErrorName(code)));
    // The counter has already gone up, so the first failure waits 2 seconds and the second 4.
    self->Invoke(Bound(self.Get(), f.load), RetryDelay(self.Get()->*f.retryAttempt));
    self->SetTimeScale(1);
    (self.Get()->*f.onFailure)(f.request);
  });
  // The game is silent while a full-screen ad covers it.
  events.displayed.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->SetCovered(true);
  });
  events.displayFailed.Subscribe([self, f](const std::string&, AdErrorCode code, const AdInfo&) {
    if (!self) return;
    self->SetCovered(false);
    self->Log(std::string(f.name) +
              " failed to display with error code: " + std::string(AdErrorName(code)));
    (self.Get()->*f.load)();
    // Cleared before the call below, which would otherwise ignore the 1 and leave time stopped.
    // The request's outcome comes last, because its callback may show another ad and must not have
    // that ad's pause undone here.
    self->onScreen_ = false;
    self->SetTimeScale(1);
    (self.Get()->*f.onFailure)(f.request);
  });
  events.hidden.Subscribe([self, f](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log(std::string(f.name) + " dismissed");
    // The silence is lifted before the closing sound is played, so the sound does not start under
    // it.
    self->SetCovered(false);
    SoundManager::Play(sounds::kAdClose);
    (self.Get()->*f.load)();
    // The game must not stay frozen once the ad is gone.
    self->onScreen_ = false;
    // Time is restored before the request ends, so a callback that shows another ad keeps its own
    // pause.
    self->SetTimeScale(1);
    (self.Get()->*f.onHidden)(f.request);
  });
  events.revenuePaid.Subscribe([self, f](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log(std::string(f.name) + " revenue paid");
    // Has no effect while the ad is still on screen; the hide event restarts time.
    self->SetTimeScale(1);
    // The request stops being pending here, so this ad's hide does not run the same callback a
    // second time.
    self->Succeed(f.request);
  });
}

void AdsManager::InitializeInterstitialAds() {
  // An interstitial has no failure: whatever ends it lets the game go on.
  InitializeFullScreenAds({AdFormat::Interstitial, Request::Interstitial, "Interstitial",
                           &AdsManager::interstitialRetryAttempt, &AdsManager::LoadInterstitial,
                           true, &AdsManager::Succeed, &AdsManager::Succeed});
  // Loads only after the handlers are subscribed, so the outcome of this first load reaches them.
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  // A rewarded ad pays at its revenue event, which comes once it has been displayed, whenever
  // the viewer closes it: one closed sooner than that ends its request the same way, at its
  // hide, rather than leaving the request (and the screen that waits on it) hanging.
  InitializeFullScreenAds({AdFormat::Rewarded, Request::Rewarded, "Rewarded ad",
                           &AdsManager::rewardedRetryAttempt, &AdsManager::LoadRewardedAd, false,
                           &AdsManager::Fail, &AdsManager::Succeed});
  // These handlers come on top of the shared ones: displayed already silences the game, and here
  // it is also logged.
  AdEvents& events = Ads().Events(AdFormat::Rewarded);
  Ref<AdsManager> self(this);
  events.displayed.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->Log("Rewarded ad displayed");
  });
  events.clicked.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->Log("Rewarded ad clicked");
  });
  events.rewardReceived.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Rewarded ad received reward");
    self->SetTimeScale(1);
    // The reward and revenue events both report success. Whichever comes first runs the callback,
    // and the other finds the request ended.
    self->Succeed(Request::Rewarded);
  });
  LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
  AdEvents& events = Ads().Events(AdFormat::Banner);
  Ref<AdsManager> self(this);
  events.loaded.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->Log("Banner ad loaded");
  });
  events.loadFailed.Subscribe([self](const std::string&, AdErrorCode code, const AdInfo&) {
    if (self)
      self->Log("Banner ad failed to load with error code: " + std::string(AdErrorName(code)));
  });
  events.clicked.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->Log("Banner ad clicked");
  });
  events.revenuePaid.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->Log("Banner ad revenue paid");
  });
  Ads().CreateBanner(bannerUnitId, AdViewPosition::BottomCenter);
  Ads().SetBannerBackgroundColor(bannerUnitId, Color{0, 0, 0, 1});
}

void AdsManager::LoadInterstitial() {
  // Start-up, a hide, a failed display and the retry timer all lead here, so an ad that is already
  // ready is kept instead of loading another.
  if (!Ads().IsReady(AdFormat::Interstitial, interstitialUnitId))
    Ads().Load(AdFormat::Interstitial, interstitialUnitId);
}

void AdsManager::LoadRewardedAd() {
  if (!Ads().IsReady(AdFormat::Rewarded, rewardedUnitId))
    Ads().Load(AdFormat::Rewarded, rewardedUnitId);
}

void AdsManager::EndRequest() {
  _onSuccess = nullptr;
  _onFail = nullptr;
  pending_ = Request::None;
}

void AdsManager::Succeed(Request format) {
  // Ignores events that do not belong to the pending request. A rewarded ad that fails to load
  // during an interstitial request, for example, leaves the interstitial's callback alone.
  if (pending_ != format) return;
  // The callback is moved out and the request ended before it runs, because it may start a new
  // request, which a later EndRequest would wipe out.
  auto callback = std::move(_onSuccess);
  EndRequest();
  if (callback) callback();
}

void AdsManager::Fail(Request format) {
  if (pending_ != format) return;
  // Taken out first for the same reason as in Succeed; EndRequest then drops the unused success
  // callback.
  auto callback = std::move(_onFail);
  EndRequest();
  if (callback) callback();
}

// The callbacks must be stored before this is called, since unavailable can run one of them before
// Show returns.
void AdsManager::Show(Request request, AdFormat format, const std::string& unitId,
                      void (AdsManager::*unavailable)(Request)) {
  pending_ = request;
  if (Ads().IsReady(format, unitId)) {
    Ads().Show(format, unitId);
    // Set at the show call, not at the displayed event, so a load event in between cannot restart
    // time.
    onScreen_ = true;
    SetTimeScale(0);
    return;
  }
  SetTimeScale(1);
  (this->*unavailable)(request);
}

void AdsManager::ShowInterstitial(std::function<void()> onEnd) {
  // A request still pending is dropped here, and neither of its callbacks runs.
  EndRequest();
  _onSuccess = std::move(onEnd);
  // No interstitial to show: the game goes on as if it had ended.
  Show(Request::Interstitial, AdFormat::Interstitial, interstitialUnitId, &AdsManager::Succeed);
}

void AdsManager::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) {
  EndRequest();
  _onSuccess = std::move(onSuccess);
  _onFail = std::move(onFail);
  Show(Request::Rewarded, AdFormat::Rewarded, rewardedUnitId, &AdsManager::Fail);
}

void AdsManager::ShowInterstitialOrEnd(std::function<void()> onEnd) {
  if (AdsManager* ads = Instance.Get())
    ads->ShowInterstitial(std::move(onEnd));
  else if (onEnd)
    onEnd();
}

void AdsManager::ShowRewardedOrFail(std::function<void()> onSuccess, std::function<void()> onFail) {
  if (AdsManager* ads = Instance.Get())
    ads->ShowRewardedAd(std::move(onSuccess), std::move(onFail));
  else if (onFail)
    onFail();
}

void AdsManager::CreateMRec(AdViewPosition viewPos) {
  Ads().CreateMRec(mrecUnitId, viewPos);
}

void AdsManager::ToggleMRecVisibility(bool t) {
  // Both tests read the old state, so passing the same value twice reaches the service only once.
  if (isMRecShowing && !t) Ads().HideMRec(mrecUnitId);
  if (!isMRecShowing && t) Ads().ShowMRec(mrecUnitId);
  isMRecShowing = t;
}

}  // namespace bf
