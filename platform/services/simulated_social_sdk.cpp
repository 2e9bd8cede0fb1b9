/*
 * Simulates the SDK's delayed start and its covering of the game. Initialize keeps the show/hide
 * callback at once and leaves the outcome to the scheduler; SetHidden drives the overlay and then
 * that callback.
 */
#include "platform/services/simulated_social_sdk.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/services/service_scheduler.h"

namespace bf {

namespace {
constexpr double kStartSeconds = 0.5;
}  // namespace

SimulatedSocialSdk::SimulatedSocialSdk(Engine& engine, ServiceScheduler& scheduler)
    : engine_(engine), scheduler_(scheduler), overlay_(engine) {}

void SimulatedSocialSdk::Initialize(std::function<void()> onComplete,
                                    std::function<void(bool shown)> onShowHide) {
  onShowHide_ = std::move(onShowHide);
  scheduler_.After(kStartSeconds, [this, onComplete = std::move(onComplete)] {
    // The outcome is read now, not when the start was asked for, so a SetOk during the 0.5 s still
    // counts.
    initialized_ = ok_;
    if (onComplete) onComplete();
  });
}

void SimulatedSocialSdk::ActivateApp() {
  engine_.Log("Social SDK told of app activation");
}

void SimulatedSocialSdk::SetHidden(bool hidden) {
  hidden_ = hidden;
  if (hidden)
    overlay_.Show();
  else
    overlay_.Hide();
  // The callback takes "shown", hence the negation. It comes last, when HidesTheGame and the
  // overlay already agree with it.
  if (onShowHide_) onShowHide_(!hidden);
}

}  // namespace bf
