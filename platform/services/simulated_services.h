#pragma once

#include <functional>
#include <memory>

#include "platform/services/build_settings.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_hub.h"
#include "platform/services/service_scheduler.h"
#include "platform/services/simulated_ad_service.h"
#include "platform/services/simulated_analytics.h"
#include "platform/services/simulated_haptics.h"
#include "platform/services/simulated_link_opener.h"
#include "platform/services/simulated_network.h"
#include "platform/services/simulated_notifications.h"
#include "platform/services/simulated_review_service.h"
#include "platform/services/simulated_social_sdk.h"
#include "platform/services/simulated_web_client.h"

namespace bf {

class Engine;
class HttpWebClient;
class SystemLinkOpener;

// Every outside service, simulated on one unscaled timeline, with the controls that the
// runner's options and script commands need. With a probe address in the settings, web
// requests are real HTTP GETs instead (for the internet probe); everything else stays
// simulated. Give it to the engine with Engine::SetServices; it must outlive the frames it
// serves.
class SimulatedServices : public ServiceHub {
 public:
  explicit SimulatedServices(Engine& engine, const BuildSettings& settings = {});
  ~SimulatedServices() override;
  SimulatedServices(const SimulatedServices&) = delete;
  SimulatedServices& operator=(const SimulatedServices&) = delete;

  void Dispatch(double unscaledNow) override;

  AdService& Ads() override { return ads_; }
  AnalyticsService& Analytics() override { return analytics_; }
  SocialSdk& Social() override { return social_; }
  ReviewService& Review() override { return review_; }
  NotificationService& Notifications() override { return notifications_; }
  HapticsService& Haptics() override { return haptics_; }
  WebClient& Web() override;
  LinkOpener& Links() override;

  // --- controls (--online, --ads, --social, --remote-config and the script commands) ---
  void SetOnline(bool online) { network_.SetOnline(online); }
  void SetAdFill(bool fill) { ads_.SetFill(fill); }
  void SetAdDisplayOk(bool ok) { ads_.SetDisplayOk(ok); }
  void SetAdWatchSeconds(float seconds) { ads_.SetWatchSeconds(seconds); }
  void SetAdRewardOn(bool on) { ads_.SetRewardOn(on); }
  void DeliverRemoteConfig(RemoteConfig config) {
    analytics_.DeliverRemoteConfig(std::move(config));
  }
  // Delivered 1 s after the analytics service is initialised.
  void ScheduleRemoteConfig(RemoteConfig config) {
    analytics_.ScheduleRemoteConfig(std::move(config));
  }
  void SetSocialOk(bool ok) { social_.SetOk(ok); }
  void SetSocialHidden(bool hidden) { social_.SetHidden(hidden); }
  // The review request step ends with this error code (kReviewNoError: it succeeds).
  void SetReviewRequestError(int code) { review_.SetRequestError(code); }
  // The window driver: links go to the desktop's browser instead of the trace only.
  void UseSystemLinkOpener();
  // Links go to `opener` instead (the web page's new tab).
  void UseLinkOpener(std::unique_ptr<LinkOpener> opener) { systemLinks_ = std::move(opener); }
  // The device's vibration, told of every haptic effect besides the trace.
  void SetHapticMotor(std::function<void(HapticEffect)> motor) {
    haptics_.SetMotor(std::move(motor));
  }

  // True when web requests are real HTTP GETs (a probe address was configured).
  bool UsesHttp() const { return http_ != nullptr; }

 private:
  Engine& engine_;
  ServiceScheduler scheduler_;
  SimulatedNetwork network_;
  SimulatedAdService ads_;
  SimulatedAnalytics analytics_;
  SimulatedSocialSdk social_;
  SimulatedReviewService review_;
  SimulatedNotifications notifications_;
  SimulatedHaptics haptics_;
  SimulatedWebClient simulatedWeb_;
  SimulatedLinkOpener simulatedLinks_;
  std::unique_ptr<HttpWebClient> http_;
  std::unique_ptr<LinkOpener> systemLinks_;
};

}  // namespace bf
