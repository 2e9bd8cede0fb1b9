#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/services/ad_overlay.h"
#include "platform/services/ad_service.h"
#include "platform/services/banner_strip.h"

namespace bf {

class Engine;
class ServiceScheduler;
class SimulatedNetwork;

// An ad network that behaves like the real one on unscaled time: a load answers 1 s later
// (loaded, or load_failed without fill or connection); a show is displayed at once, pays its
// revenue 0.5 s later and is closed by the viewer after the watch time, with the reward at the
// end of a rewarded ad that was watched through. One load gives one show. Every request and
// event goes to the trace as `ad` {format, event}.
class SimulatedAdService : public AdService {
 public:
  SimulatedAdService(Engine& engine, ServiceScheduler& scheduler, const SimulatedNetwork& network);

  // How the simulated network and viewer behave from now on.
  void SetFill(bool fill) { fill_ = fill; }
  void SetDisplayOk(bool ok) { displayOk_ = ok; }
  void SetWatchSeconds(float seconds) { watchSeconds_ = seconds > 0 ? seconds : 0; }
  void SetRewardOn(bool on) { rewardOn_ = on; }

  // Keeps the overlay's countdown current; the hub calls it after the due callbacks.
  void Update(double unscaledNow);

  void SetSdkKey(std::string_view key) override { sdkKey_ = key; }
  void Initialize(std::function<void()> onComplete) override;
  AdEvents& Events(AdFormat format) override;
  bool IsReady(AdFormat format, std::string_view unitId) const override;
  void Load(AdFormat format, std::string_view unitId) override;
  void Show(AdFormat format, std::string_view unitId) override;
  void CreateBanner(std::string_view unitId, AdViewPosition position) override;
  void SetBannerBackgroundColor(std::string_view unitId, Color color) override;
  void ShowBanner(std::string_view unitId) override;
  void CreateMRec(std::string_view unitId, AdViewPosition position) override;
  void ShowMRec(std::string_view unitId) override;
  void HideMRec(std::string_view unitId) override;

 private:
  enum class UnitState { Empty, Loading, Ready };
  struct Showing {
    uint64_t id;
    AdFormat format;
    std::string unitId;
    double closesAt;
  };

  void Trace(AdFormat format, std::string_view event);
  UnitState StateOf(std::string_view unitId) const;
  // Asks the network for an ad; `onLoaded` runs when it arrived.
  void StartLoad(AdFormat format, std::string_view unitId, std::function<void()> onLoaded);
  void FailDisplay(AdFormat format, const std::string& unitId, AdErrorCode code);
  void Close(bool watchedToEnd);
  void Click();
  void ClickBanner();
  void ShowBannerIfDue();

  Engine& engine_;
  ServiceScheduler& scheduler_;
  const SimulatedNetwork& network_;
  AdOverlay overlay_;
  BannerStrip bannerStrip_;
  AdEvents events_[4];
  std::map<std::string, UnitState, std::less<>> units_;
  std::optional<Showing> showing_;
  uint64_t lastShowId_ = 0;
  std::string sdkKey_;

  bool fill_ = true;
  bool displayOk_ = true;
  float watchSeconds_ = 3;
  bool rewardOn_ = true;

  std::string bannerUnit_;
  AdViewPosition bannerPosition_ = AdViewPosition::BottomCenter;
  Color bannerColor_{0, 0, 0, 1};
  bool bannerShowAsked_ = false;
};

}  // namespace bf
