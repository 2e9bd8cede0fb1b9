#pragma once

#include "platform/services/haptics_service.h"

namespace bf {

class Engine;

// Haptics on a device without a motor: each effect is written to the trace as `haptic` {name}.
class SimulatedHaptics : public HapticsService {
 public:
  explicit SimulatedHaptics(Engine& engine) : engine_(engine) {}
  void Play(HapticEffect effect) override;

 private:
  Engine& engine_;
};

}  // namespace bf
