/*
 * Plays an ad network by scheduling its answers and raising them through one set of events per
 * format. A load takes a unit from Empty through Loading to Ready, or back to Empty on failure,
 * and Show uses the ad up. `showing_` holds the one ad in progress until the watch timer or the
 * overlay ends it through Close. Banners go to a strip instead, and showing or hiding an MRec only
 * writes a trace record. Scheduled callbacks capture `this`, so the service must still exist when
 * they run.
 */
#include "platform/services/simulated_ad_service.h"

#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/services/service_scheduler.h"
#include "platform/services/simulated_network.h"

namespace bf {

namespace {
constexpr double kInitializeSeconds = 0.5;
constexpr double kLoadSeconds = 1.0;
constexpr double kRevenueSeconds = 0.5;

double ImpressionRevenue(AdFormat format) {
  return format == AdFormat::Rewarded ? 0.02 : 0.01;
}

std::string_view OverlayTitle(AdFormat format) {
  return format == AdFormat::Rewarded ? "Rewarded ad" : "Interstitial ad";
}
}  // namespace

SimulatedAdService::SimulatedAdService(Engine& engine, ServiceScheduler& scheduler,
                                       const SimulatedNetwork& network)
    : engine_(engine),
      scheduler_(scheduler),
      network_(network),
      overlay_(
          engine, [this] { Click(); }, [this] { Close(false); }),
      bannerStrip_(engine, [this] { ClickBanner(); }) {}

void SimulatedAdService::Trace(AdFormat format, std::string_view event) {
  engine_.Trace(TraceRecord("ad").Add("format", AdFormatName(format)).Add("event", event));
}

AdEvents& SimulatedAdService::Events(AdFormat format) {
  // The enumerator's value is the index, so it must stay within 0 to 3, the bounds of `events_`.
  return events_[static_cast<size_t>(format)];
}

void SimulatedAdService::Initialize(std::function<void()> onComplete) {
  // Without its account key the real service never comes up; say so, without the key.
  if (sdkKey_.empty()) {
    // `onComplete` is dropped uncalled on this path.
    engine_.Log("Ad service started without an SDK key; it stays uninitialised");
    return;
  }
  scheduler_.After(kInitializeSeconds, std::move(onComplete));
}

SimulatedAdService::UnitState SimulatedAdService::StateOf(std::string_view unitId) const {
  auto it = units_.find(unitId);
  // A unit that was never loaded counts as Empty, so units need no registration.
  return it == units_.end() ? UnitState::Empty : it->second;
}

bool SimulatedAdService::IsReady(AdFormat /*format*/, std::string_view unitId) const {
  return StateOf(unitId) == UnitState::Ready;
}

void SimulatedAdService::StartLoad(AdFormat format, std::string_view unitId,
                                   std::function<void()> onLoaded) {
  Trace(format, "load");
  // A unit that is loading or loaded already keeps that ad, as the real network does.
  if (StateOf(unitId) != UnitState::Empty) return;
  // The callback runs a second later, when the caller's view may no longer be valid, so it
  // captures a copy.
  std::string unit(unitId);
  units_[unit] = UnitState::Loading;
  scheduler_.After(kLoadSeconds, [this, format, unit, onLoaded = std::move(onLoaded)] {
    AdInfo info{format};
    // Connection and fill are read when the answer is due, so going offline during the wait fails
    // the load. Without either, the code is NoConnection.
    if (!network_.IsOnline() || !fill_) {
      units_[unit] = UnitState::Empty;
      AdErrorCode code = network_.IsOnline() ? AdErrorCode::NoFill : AdErrorCode::NoConnection;
      Trace(format, "load_failed");
      Events(format).loadFailed.Invoke(unit, code, info);
      return;
    }
    // The state changes before the event, so a listener can show the ad at once; on failure,
    // likewise, it can load again.
    units_[unit] = UnitState::Ready;
    Trace(format, "loaded");
    Events(format).loaded.Invoke(unit, info);
    if (onLoaded) onLoaded();
  });
}

void SimulatedAdService::Load(AdFormat format, std::string_view unitId) {
  StartLoad(format, unitId, nullptr);
}

void SimulatedAdService::FailDisplay(AdFormat format, const std::string& unitId, AdErrorCode code) {
  // Goes through the scheduler so that listeners are not called from inside Show.
  scheduler_.After(0, [this, format, unitId, code] {
    Trace(format, "display_failed");
    Events(format).displayFailed.Invoke(unitId, code, AdInfo{format});
  });
}

void SimulatedAdService::Show(AdFormat format, std::string_view unitId) {
  Trace(format, "show");
  std::string unit(unitId);
  // Checked before the unit is touched: a refusal here leaves its loaded ad for a later Show,
  // while a DisplayFailed below costs the ad.
  if (showing_) return FailDisplay(format, unit, AdErrorCode::AlreadyShowing);
  if (StateOf(unitId) != UnitState::Ready) return FailDisplay(format, unit, AdErrorCode::NotReady);
  // Shown or not, the loaded ad is used up.
  units_[unit] = UnitState::Empty;
  if (!displayOk_) return FailDisplay(format, unit, AdErrorCode::DisplayFailed);

  uint64_t id = ++lastShowId_;
  double watch = watchSeconds_;
  // Set before `displayed` is raised, so a second Show in the same frame is already refused.
  // `watch` is a copy, so a later SetWatchSeconds does not change this show.
  showing_ = Showing{id, format, unit, scheduler_.Now() + watch};
  scheduler_.After(0, [this, format, unit, watch] {
    overlay_.Show(OverlayTitle(format), static_cast<int>(std::ceil(watch)));
    Trace(format, "displayed");
    Events(format).displayed.Invoke(unit, AdInfo{format});
  });
  // The impression is paid once it has been displayed, whenever the viewer closes it.
  scheduler_.After(kRevenueSeconds, [this, format, unit] {
    Trace(format, "revenue_paid");
    Events(format).revenuePaid.Invoke(unit, AdInfo{format, ImpressionRevenue(format)});
  });
  // The id keeps an old timer from closing a newer ad. With a 3 s watch, ad 1 is closed by hand at
  // 1 s and ad 2 shown at 2 s; ad 1's timer fires at 3 s, finds id 2 and does nothing. With a
  // watch of 0, `displayed` still comes first, as ties run in scheduling order.
  scheduler_.After(watch, [this, id] {
    if (showing_ && showing_->id == id) Close(true);
  });
}

void SimulatedAdService::Close(bool watchedToEnd) {
  if (!showing_) return;
  // The show is moved out and cleared before any event, so a listener may start another ad from
  // its handler, and a nested Close does nothing.
  Showing ended = std::move(*showing_);
  showing_.reset();
  overlay_.Hide();
  AdInfo info{ended.format};
  if (ended.format == AdFormat::Rewarded && watchedToEnd && rewardOn_) {
    Trace(ended.format, "reward_received");
    Events(ended.format).rewardReceived.Invoke(ended.unitId, info);
  }
  Trace(ended.format, "hidden");
  Events(ended.format).hidden.Invoke(ended.unitId, info);
}

void SimulatedAdService::Click() {
  if (!showing_) return;
  Trace(showing_->format, "clicked");
  Events(showing_->format).clicked.Invoke(showing_->unitId, AdInfo{showing_->format});
}

void SimulatedAdService::ClickBanner() {
  Trace(AdFormat::Banner, "clicked");
  Events(AdFormat::Banner).clicked.Invoke(bannerUnit_, AdInfo{AdFormat::Banner});
}

void SimulatedAdService::Update(double unscaledNow) {
  if (!showing_) return;
  // With 2.4 s left the overlay says 3. Taking off the epsilon keeps a rounding error just above 2
  // from also showing as 3.
  double left = showing_->closesAt - unscaledNow - Clock::kEpsilon;
  overlay_.SetSecondsLeft(left > 0 ? static_cast<int>(std::ceil(left)) : 0);
}

void SimulatedAdService::CreateBanner(std::string_view unitId, AdViewPosition position) {
  bannerUnit_ = unitId;
  bannerPosition_ = position;
  StartLoad(AdFormat::Banner, unitId, [this] { ShowBannerIfDue(); });
}

void SimulatedAdService::SetBannerBackgroundColor(std::string_view /*unitId*/, Color color) {
  // Kept as well as passed on, because the strip may be shown later and is given the colour then.
  bannerColor_ = color;
  bannerStrip_.SetBackground(color);
}

void SimulatedAdService::ShowBanner(std::string_view /*unitId*/) {
  Trace(AdFormat::Banner, "show");
  // The game may ask before it has created the banner; the strip comes once both are done.
  bannerShowAsked_ = true;
  ShowBannerIfDue();
}

// Called by both ShowBanner and the banner's load callback; whichever comes last finds all the
// conditions met.
void SimulatedAdService::ShowBannerIfDue() {
  if (bannerShowAsked_ && !bannerUnit_.empty() && StateOf(bannerUnit_) == UnitState::Ready)
    bannerStrip_.Show(bannerPosition_, bannerColor_);
}

void SimulatedAdService::CreateMRec(std::string_view unitId, AdViewPosition /*position*/) {
  StartLoad(AdFormat::MRec, unitId, nullptr);
}

void SimulatedAdService::ShowMRec(std::string_view /*unitId*/) {
  Trace(AdFormat::MRec, "show");
}

void SimulatedAdService::HideMRec(std::string_view /*unitId*/) {
  Trace(AdFormat::MRec, "hidden");
}

}  // namespace bf
