/*
 * Counts down by running a tween on the owning object from the given seconds to zero over that
 * same time, so the tweened value is itself the time left. Stopping, pausing and resuming reach
 * the countdown through that object, and a missing label only drops the display.
 */
#include "flow/timer_ui_controller.h"

#include "flow/text_format.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/label.h"

namespace bf {

Label* TimerUIController::TimerLabel() const {
  return Object().Get<Label>();
}

void TimerUIController::StartTimer(float seconds, std::function<void()> act) {
  if (Label* label = TimerLabel()) label->enabled = true;
  Log("Started timer");
  OnTimerEnd = std::move(act);
  Ref<TimerUIController> self(this);
  GetTweens()
      .Value(Object(), seconds, 0.0f, seconds,
             [self](float v) {
               if (!self) return;
               self->TimerValue = v;
               // Rounds to the nearest second without padding: 9.6 left reads "00:10", 9.4 reads
               // "00:9".
               if (Label* label = self->TimerLabel()) label->text = "00:" + FormatF0(v);
             })
      .OnComplete([self] {
        // Looked up at the end, not captured at the start, so clearing OnTimerEnd is enough to
        // silence it.
        if (!self || !self->OnTimerEnd) return;
        // A copy: the callback may stop the timer, which clears OnTimerEnd.
        auto callback = self->OnTimerEnd;
        callback();
      });
}

void TimerUIController::StopTimer(bool hide, bool callOnTimerEnds) {
  if (Label* label = TimerLabel()) label->enabled = !hide;
  if (callOnTimerEnds && OnTimerEnd) {
    auto callback = OnTimerEnd;
    callback();
  }
  OnTimerEnd = nullptr;
  GetTweens().Kill(Object());
  Log("Stopping timer");
}

void TimerUIController::PauseTimer(bool hide) {
  if (Label* label = TimerLabel()) label->enabled = !hide;
  GetTweens().Pause(Object());
}

void TimerUIController::ResumeTimer() {
  if (Label* label = TimerLabel()) label->enabled = true;
  GetTweens().Resume(Object());
}

}  // namespace bf
