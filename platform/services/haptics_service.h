#pragma once

#include <string_view>

namespace bf {

enum class HapticEffect {
  Warning,
  Failure,
  Success,
  Light,
  Medium,
  Heavy,
  Default,
  Vibrate,
  Selection
};
// "warning", "failure", "success", "light", "medium", "heavy", "default", "vibrate",
// "selection".
std::string_view HapticEffectName(HapticEffect effect);

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  virtual void Play(HapticEffect effect) = 0;
};

}  // namespace bf
