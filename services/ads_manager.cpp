#include "services/ads_manager.h"

#include <algorithm>
#include <string>

#include "platform/services/service_hub.h"

namespace bf {

Ref<AdsManager> AdsManager::Instance;

void AdsManager::OnCreate() {
  Instance = Ref<AdsManager>(this);
}

AdService& AdsManager::Ads() const {
  return GetEngine().Services().Ads();
}

float AdsManager::RetryDelay(int attempt) {
  return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void AdsManager::SetTimeScale(float scale) {
  GetClock().SetTimeScale(scale);
}

void AdsManager::InitializeAds() {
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

void AdsManager::InitializeInterstitialAds() {
  AdEvents& events = Ads().Events(AdFormat::Interstitial);
  Ref<AdsManager> self(this);
  events.loaded.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Interstitial loaded");
    self->interstitialRetryAttempt = 0;
    self->SetTimeScale(1);
  });
  events.loadFailed.Subscribe([self](const std::string&, AdErrorCode code, const AdInfo&) {
    if (!self) return;
    ++self->interstitialRetryAttempt;
    self->Log("Interstitial failed to load with error code: " + std::string(AdErrorName(code)));
    self->Invoke(Bound(self.Get(), &AdsManager::LoadInterstitial),
                 RetryDelay(self->interstitialRetryAttempt));
    self->SetTimeScale(1);
    self->Succeed(Request::Interstitial);
  });
  events.displayFailed.Subscribe([self](const std::string&, AdErrorCode code, const AdInfo&) {
    if (!self) return;
    self->Log("Interstitial failed to display with error code: " + std::string(AdErrorName(code)));
    self->LoadInterstitial();
    self->SetTimeScale(1);
    self->Succeed(Request::Interstitial);
  });
  events.hidden.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Interstitial dismissed");
    self->LoadInterstitial();
    self->SetTimeScale(1);
    self->Succeed(Request::Interstitial);
  });
  events.revenuePaid.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Interstitial revenue paid");
    self->SetTimeScale(1);
    self->Succeed(Request::Interstitial);
  });
  LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
  AdEvents& events = Ads().Events(AdFormat::Rewarded);
  Ref<AdsManager> self(this);
  events.loaded.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Rewarded ad loaded");
    self->rewardedRetryAttempt = 0;
  });
  events.loadFailed.Subscribe([self](const std::string&, AdErrorCode code, const AdInfo&) {
    if (!self) return;
    ++self->rewardedRetryAttempt;
    self->Log("Rewarded ad failed to load with error code: " + std::string(AdErrorName(code)));
    self->Invoke(Bound(self.Get(), &AdsManager::LoadRewardedAd),
                 RetryDelay(self->rewardedRetryAttempt));
    self->SetTimeScale(1);
    self->Fail(Request::Rewarded);
  });
  events.displayFailed.Subscribe([self](const std::string&, AdErrorCode code, const AdInfo&) {
    if (!self) return;
    self->Log("Rewarded ad failed to display with error code: " + std::string(AdErrorName(code)));
    self->LoadRewardedAd();
    self->SetTimeScale(1);
    self->Fail(Request::Rewarded);
  });
  events.displayed.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->Log("Rewarded ad displayed");
  });
  events.clicked.Subscribe([self](const std::string&, const AdInfo&) {
    if (self) self->Log("Rewarded ad clicked");
  });
  events.hidden.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Rewarded ad dismissed");
    self->LoadRewardedAd();
    // Closed before it paid: the game must not stay frozen, and the request is over.
    self->SetTimeScale(1);
    if (self->pending_ == Request::Rewarded) self->EndRequest();
  });
  events.rewardReceived.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Rewarded ad received reward");
    self->SetTimeScale(1);
    self->Succeed(Request::Rewarded);
  });
  events.revenuePaid.Subscribe([self](const std::string&, const AdInfo&) {
    if (!self) return;
    self->Log("Rewarded ad revenue paid");
    self->SetTimeScale(1);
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
  if (pending_ != format) return;
  auto callback = std::move(_onSuccess);
  EndRequest();
  if (callback) callback();
}

void AdsManager::Fail(Request format) {
  if (pending_ != format) return;
  auto callback = std::move(_onFail);
  EndRequest();
  if (callback) callback();
}

void AdsManager::ShowInterstitial(std::function<void()> onEnd) {
  EndRequest();
  _onSuccess = std::move(onEnd);
  pending_ = Request::Interstitial;
  if (Ads().IsReady(AdFormat::Interstitial, interstitialUnitId)) {
    Ads().Show(AdFormat::Interstitial, interstitialUnitId);
    SetTimeScale(0);
    return;
  }
  SetTimeScale(1);
  Succeed(Request::Interstitial);
}

void AdsManager::ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) {
  EndRequest();
  _onSuccess = std::move(onSuccess);
  _onFail = std::move(onFail);
  pending_ = Request::Rewarded;
  if (Ads().IsReady(AdFormat::Rewarded, rewardedUnitId)) {
    Ads().Show(AdFormat::Rewarded, rewardedUnitId);
    SetTimeScale(0);
    return;
  }
  SetTimeScale(1);
  Fail(Request::Rewarded);
}

void AdsManager::CreateMRec(AdViewPosition viewPos) {
  Ads().CreateMRec(mrecUnitId, viewPos);
}

void AdsManager::ToggleMRecVisibility(bool t) {
  if (isMRecShowing && !t) Ads().HideMRec(mrecUnitId);
  if (!isMRecShowing && t) Ads().ShowMRec(mrecUnitId);
  isMRecShowing = t;
}

}  // namespace bf
