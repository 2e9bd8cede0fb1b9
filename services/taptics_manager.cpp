/*
 * Turns an effect name into a haptic effect through a fixed table and plays it on the engine's
 * haptics service. The static Play reaches the component through Instance, which OnCreate sets.
 * The form with a delay adds a gate, canUse, which a delayed call on the tween service reopens.
 */
#include "services/taptics_manager.h"

#include <optional>

#include "platform/services/haptics_service.h"
#include "platform/services/service_hub.h"
#include "platform/tween/tween_service.h"

namespace bf {

Ref<TapticsManager> TapticsManager::Instance;

namespace {
// The one vocabulary of haptic effects; names compare exactly, in this order.
std::optional<HapticEffect> EffectNamed(std::string_view type) {
  constexpr struct {
    std::string_view name;
    HapticEffect effect;
  } kTable[] = {{"warning", HapticEffect::Warning},    {"failure", HapticEffect::Failure},
                {"success", HapticEffect::Success},    {"light", HapticEffect::Light},
                {"medium", HapticEffect::Medium},      {"heavy", HapticEffect::Heavy},
                {"default", HapticEffect::Default},    {"vibrate", HapticEffect::Vibrate},
                {"selection", HapticEffect::Selection}};
  for (const auto& entry : kTable)
    if (entry.name == type) return entry.effect;
  return std::nullopt;
}
}  // namespace

void TapticsManager::OnCreate() {
  Instance = Ref<TapticsManager>(this);
  canUse = true;
}

void TapticsManager::TriggerTaptic(std::string_view type) {
  if (auto effect = EffectNamed(type)) GetEngine().Services().Haptics().Play(*effect);
}

void TapticsManager::Play(std::string_view type) {
  if (TapticsManager* taptics = Instance.Get()) taptics->TriggerTaptic(type);
}

// With a delay of 0.5, a call at 1.0 s plays and shuts the gate, one at 1.2 s returns at once, and
// one after 1.5 s plays again. An unknown name is silent but still shuts the gate.
void TapticsManager::TriggerTaptic(std::string_view type, float delay) {
  if (!canUse) return;
  TriggerTaptic(type);
  if (delay > 0) {
    // The callback tests this Ref before writing, so a component destroyed during the delay is not
    // touched.
    Ref<TapticsManager> self(this);
    GetTweens().DelayedCall(Object(), delay, [self] {
      if (self) self->canUse = true;
    });
  }
  canUse = false;
}

}  // namespace bf
