#pragma once

namespace bf {

class AdService;
class AnalyticsService;
class HapticsService;
class LinkOpener;
class NotificationService;
class ReviewService;
class SocialSdk;
class WebClient;

// The outside services the game talks to (ads, analytics with remote configuration, the
// social SDK, the review flow, notifications, haptics, web requests, opening links), behind
// small interfaces. The app chooses the implementations; the engine only gives the hub its
// turn in every frame, between OnFrame and the timed routines, so that service callbacks run
// on the main thread and an operation a service completes resumes its routine that frame.
class ServiceHub {
 public:
  virtual ~ServiceHub() = default;
  // Delivers whatever is due by this unscaled time.
  virtual void Dispatch(double unscaledNow) = 0;

  virtual AdService& Ads() = 0;
  virtual AnalyticsService& Analytics() = 0;
  virtual SocialSdk& Social() = 0;
  virtual ReviewService& Review() = 0;
  virtual NotificationService& Notifications() = 0;
  virtual HapticsService& Haptics() = 0;
  virtual WebClient& Web() = 0;
  virtual LinkOpener& Links() = 0;
};

}  // namespace bf
