/*
 * Turns each haptic effect into one call of the browser's navigator.vibrate, with lengths in
 * milliseconds; where the page lacks that function or the call throws, the effect is dropped
 * without a report.
 */
#include "platform/web/vibration.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, bf_vibrate, (int first, int pause, int second), {
  if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
  try {
    // A second length of 0 selects a single pulse: Medium gives 20, while Success gives [15, 60,
    // 15], on, off and on again.
    navigator.vibrate(second > 0 ? [first, pause, second] : first);
  } catch (e) {
  }
});
// clang-format on

namespace bf {

void Vibrate(HapticEffect effect) {
  switch (effect) {
    case HapticEffect::Selection:
      bf_vibrate(5, 0, 0);
      break;
    case HapticEffect::Light:
      bf_vibrate(10, 0, 0);
      break;
    case HapticEffect::Medium:
      bf_vibrate(20, 0, 0);
      break;
    case HapticEffect::Heavy:
      bf_vibrate(40, 0, 0);
      break;
    case HapticEffect::Success:
      bf_vibrate(15, 60, 15);
      break;
    case HapticEffect::Warning:
      bf_vibrate(30, 60, 30);
      break;
    case HapticEffect::Failure:
      bf_vibrate(40, 60, 60);
      break;
    case HapticEffect::Default:
      bf_vibrate(25, 0, 0);
      break;
    case HapticEffect::Vibrate:
      bf_vibrate(200, 0, 0);
      break;
  }
}

}  // namespace bf
