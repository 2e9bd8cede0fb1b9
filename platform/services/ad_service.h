#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace bf {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec };
// "interstitial", "rewarded", "banner", "mrec": the names the trace and the logs use.
std::string_view AdFormatName(AdFormat format);

// Why a load or a show did not happen. The game only logs them, by name.
enum class AdErrorCode { NoFill, NoConnection, DisplayFailed, NotReady, AlreadyShowing };
std::string_view AdErrorName(AdErrorCode code);

// Where the ad service places a banner or an MRec view on the screen.
enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// What the service tells about the ad an event concerns.
struct AdInfo {
  AdFormat format = AdFormat::Interstitial;
  // Impression revenue in the account's currency; set on revenue events.
  double revenue = 0;
};

// The events of one ad format, each told the unit id and the ad's information, on the main
// thread.
struct AdEvents {
  Event<const std::string&, const AdInfo&> loaded;
  Event<const std::string&, AdErrorCode, const AdInfo&> loadFailed;
  Event<const std::string&, const AdInfo&> displayed;
  Event<const std::string&, AdErrorCode, const AdInfo&> displayFailed;
  Event<const std::string&, const AdInfo&> hidden;
  Event<const std::string&, const AdInfo&> clicked;
  Event<const std::string&, const AdInfo&> rewardReceived;
  Event<const std::string&, const AdInfo&> revenuePaid;
};

// The ad-mediation service: full-screen interstitial and rewarded ads, a banner and an MRec.
class AdService {
 public:
  virtual ~AdService() = default;

  // The account key; never logged.
  virtual void SetSdkKey(std::string_view key) = 0;
  // Starts the service; `onComplete` runs once when it is ready for requests.
  virtual void Initialize(std::function<void()> onComplete) = 0;

  virtual AdEvents& Events(AdFormat format) = 0;

  // Full-screen formats (interstitial, rewarded).
  virtual bool IsReady(AdFormat format, std::string_view unitId) const = 0;
  virtual void Load(AdFormat format, std::string_view unitId) = 0;
  virtual void Show(AdFormat format, std::string_view unitId) = 0;

  virtual void CreateBanner(std::string_view unitId, AdViewPosition position) = 0;
  virtual void SetBannerBackgroundColor(std::string_view unitId, Color color) = 0;
  virtual void ShowBanner(std::string_view unitId) = 0;

  virtual void CreateMRec(std::string_view unitId, AdViewPosition position) = 0;
  virtual void ShowMRec(std::string_view unitId) = 0;
  virtual void HideMRec(std::string_view unitId) = 0;
};

}  // namespace bf
