/*
 * Drives a fill image with one tween from 0 to 1: its steps colour the fill and ask for pulses,
 * and its completion reports the failure. After either a completed fill or an early stop,
 * CancelBar is what makes a new start possible.
 */
#include "ui/radial_bar.h"

#include "platform/tween/tween_service.h"
#include "platform/ui/image.h"
#include "services/taptics_manager.h"

namespace bf {

namespace {
// Passed with each pulse, since ShowFill asks for one at every step of the tween.
constexpr float kPulseGap = 0.25f;

void Pulse(const char* name) {
  if (TapticsManager* taptics = TapticsManager::Instance.Get())
    taptics->TriggerTaptic(name, kPulseGap);
}
}  // namespace

void RadialBar::StartRadialBar(std::function<void()> onFail, float timeToDoIt) {
  if (isBarRunning) return;
  _onFail = std::move(onFail);
  isBarRunning = true;
  ShowChild(true);
  Image* fill = _fillImage.Get();
  // Without a fill image no tween starts, so the bar stays shown and the failure callback is not
  // called.
  if (!fill) return;
  Ref<RadialBar> self(this);
  GetTweens()
      .Value(fill->Object(), 0.0f, 1.0f, timeToDoIt,
             [self](float value) {
               if (self) self->ShowFill(value);
             })
      .OnComplete([self] {
        if (self) self->Filled();
      });
}

void RadialBar::ShowFill(float value) {
  Image* fill = _fillImage.Get();
  if (!fill) return;
  fill->fillAmount = value;
  // The limits belong to the lower band: 0.5 is still green and 0.7 still yellow.
  if (value <= 0.5f) {
    Pulse("light");
    fill->color = kGreen;
  } else if (value <= 0.7f) {
    fill->color = kYellow;
    Pulse("medium");
  } else {
    fill->color = kRed;
    Pulse("heavy");
  }
}

void RadialBar::Filled() {
  // Called from a copy: the callback may cancel the bar, which empties the stored one.
  std::function<void()> onFail = _onFail;
  if (onFail) onFail();
  if (Image* fill = _fillImage.Get()) fill->fillAmount = 0;
  ShowChild(false);
  if (TapticsManager* taptics = TapticsManager::Instance.Get()) taptics->TriggerTaptic("failure");
}

// Also works from inside the failure callback: Filled then only empties and hides the bar a second
// time.
void RadialBar::CancelBar() {
  _onFail = nullptr;
  Image* fill = _fillImage.Get();
  if (fill) {
    GetTweens().Kill(fill->Object());
    fill->fillAmount = 0;
  }
  isBarRunning = false;
  ShowChild(false);
}

void RadialBar::ShowChild(bool shown) {
  if (SceneObject* child = _child.Get()) child->SetActive(shown);
}

}  // namespace bf
