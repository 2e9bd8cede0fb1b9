#pragma once

#include <string_view>

#include "platform/core/behaviour.h"

namespace bf {

// Plays a haptic effect chosen by name. The cool-down form lets every-frame code ask often
// without piling effects up.
class TapticsManager : public Behaviour {
  BF_COMPONENT(TapticsManager, Behaviour)

  static Ref<TapticsManager> Instance;
  bool canUse = true;

  void OnCreate() override;
  void OnFirstFrame() override { canUse = true; }

  // Plays at once; an unknown name plays nothing.
  void TriggerTaptic(std::string_view type);
  // Plays at once through the Instance, if there is one.
  static void Play(std::string_view type);
  // Plays unless an earlier cool-down call closed the gate less than `delay` seconds ago.
  void TriggerTaptic(std::string_view type, float delay);
};

}  // namespace bf
