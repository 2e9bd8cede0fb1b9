/*
 * Traces each haptic effect while tracing is on, then passes it to the motor if one is set.
 */
#include "platform/services/simulated_haptics.h"

#include "platform/core/engine.h"

namespace bf {

void SimulatedHaptics::Play(HapticEffect effect) {
  if (engine_.Tracing()) engine_.Trace(TraceRecord("haptic").Add("name", HapticEffectName(effect)));
  if (motor_) motor_(effect);
}

}  // namespace bf
