#include "flow/confetti_controller.h"

#include <vector>

#include "platform/render/particle_effect.h"

namespace bf {

void ConfettiController::ActivateConfetti() {
  for (SceneObject* child : Object().Children()) {
    std::vector<ParticleEffect*> effects;
    child->GetAllInChildren<ParticleEffect>(effects, true);
    // Play each effect alone: Play with children would start the deeper ones twice.
    for (ParticleEffect* effect : effects)
      effect->Play(false);
  }
}

}  // namespace bf
