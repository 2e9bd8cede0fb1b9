#pragma once

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/services/ad_service.h"

namespace bf {

class AdService;

// The game's one wrapper around the ad service: keeps an interstitial and a rewarded ad
// loaded (retrying failed loads with back-off), shows them on request with the game paused,
// and turns the service's events into one success and one failure callback per request.
//
// A request's callbacks belong to it: they run only for events of the request's own format
// and are dropped once the request has ended, so a later, unrelated failure never runs a
// stale callback.
class AdsManager : public Behaviour {
  BF_COMPONENT(AdsManager, Behaviour)

  static Ref<AdsManager> Instance;

  // Build settings.
  std::string sdkKey;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string bannerUnitId;
  std::string mrecUnitId;

  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool isMRecShowing = false;
  bool AdsInitialized = false;

  void OnCreate() override;

  void InitializeAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  void ShowInterstitial(std::function<void()> onEnd);
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail);
  // The same through the ad manager's Instance; without one, an interstitial has ended at
  // once and a rewarded ad has failed at once.
  static void ShowInterstitialOrEnd(std::function<void()> onEnd);
  static void ShowRewardedOrFail(std::function<void()> onSuccess, std::function<void()> onFail);
  void CreateMRec(AdViewPosition viewPos);
  void ToggleMRecVisibility(bool t);

  // Seconds before the next load after `attempt` consecutive failures: 2, 4, … 64.
  static float RetryDelay(int attempt);

  // Sets the game's time scale, except that game time runs again only once neither a
  // full-screen ad nor the social SDK's screens cover the game.
  void SetTimeScale(float scale);

 private:
  enum class Request { None, Interstitial, Rewarded };

  // What the interstitial and the rewarded format do with the service's events.
  struct FullScreenFormat {
    AdFormat format;
    Request request;
    // How the log lines name the format.
    const char* name;
    int AdsManager::*retryAttempt;
    void (AdsManager::*load)();
    bool resumeOnLoad;
    // What a failed load or display, and the ad's dismissal, do to the request.
    void (AdsManager::*onFailure)(Request);
    void (AdsManager::*onHidden)(Request);
  };

  AdService& Ads() const;
  void OnSdkInitialized();
  void InitializeFullScreenAds(const FullScreenFormat& format);
  // Starts the request: shows the ad when one is ready, else tells `unavailable` at once.
  void Show(Request request, AdFormat format, const std::string& unitId,
            void (AdsManager::*unavailable)(Request));
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  // Silences the game while a full-screen ad is on screen.
  void SetCovered(bool covered);
  // The request's success or failure: runs the callback once and ends the request.
  void Succeed(Request format);
  void Fail(Request format);
  void EndRequest();

  std::function<void()> _onSuccess;
  std::function<void()> _onFail;
  Request pending_ = Request::None;
  // A full-screen ad is on screen, from its show to its hide (or its failure to display):
  // the game stands still under it, whatever event comes meanwhile.
  bool onScreen_ = false;
};

}  // namespace bf
