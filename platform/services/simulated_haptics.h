#pragma once

#include <functional>
#include <utility>

#include "platform/services/haptics_service.h"

namespace bf {

class Engine;

// Haptics on a device without a motor: each effect is written to the trace as `haptic` {name}.
// Where the front end has a motor after all (a phone's browser), it is also told of each
// effect; the trace stays the same.
class SimulatedHaptics : public HapticsService {
 public:
  explicit SimulatedHaptics(Engine& engine) : engine_(engine) {}
  void Play(HapticEffect effect) override;
  void SetMotor(std::function<void(HapticEffect)> motor) { motor_ = std::move(motor); }

 private:
  Engine& engine_;
  std::function<void(HapticEffect)> motor_;
};

}  // namespace bf
