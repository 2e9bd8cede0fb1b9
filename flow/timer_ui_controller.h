#pragma once

#include <functional>

#include "platform/core/behaviour.h"

namespace bf {

class Label;

// The challenge timer: a countdown shown on the HUD label of its object as "00:" and the whole
// seconds left, with a callback when it runs out. Runs on game time (a tween of its object).
class TimerUIController : public Behaviour {
  BF_COMPONENT(TimerUIController, Behaviour)

  std::function<void()> OnTimerEnd;
  float TimerValue = 0;

  // Starts a countdown beside any that already runs.
  void StartTimer(float seconds, std::function<void()> act);
  // Ends every countdown; calls the callback only when asked and one is set.
  void StopTimer(bool hide, bool callOnTimerEnds);
  void PauseTimer(bool hide);
  void ResumeTimer();

 private:
  Label* TimerLabel() const;
};

}  // namespace bf
