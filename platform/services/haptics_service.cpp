/*
 * Maps haptic effects to fixed lower-case names; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "platform/services/haptics_service.h"

namespace bf {

std::string_view HapticEffectName(HapticEffect effect) {
  switch (effect) {
    case HapticEffect::Warning:
      return "warning";
    case HapticEffect::Failure:
      return "failure";
    case HapticEffect::Success:
      return "success";
    case HapticEffect::Light:
      return "light";
    case HapticEffect::Medium:
      return "medium";
    case HapticEffect::Heavy:
      return "heavy";
    case HapticEffect::Default:
      return "default";
    case HapticEffect::Vibrate:
      return "vibrate";
    case HapticEffect::Selection:
      return "selection";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "unknown";
}

}  // namespace bf
