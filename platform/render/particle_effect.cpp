#include "platform/render/particle_effect.h"

#include <vector>

#include "platform/core/engine.h"

namespace bf {

void ParticleEffect::Play(bool withChildren) {
  std::vector<ParticleEffect*> effects;
  if (withChildren)
    Object().GetAllInChildren<ParticleEffect>(effects, true);
  else
    effects.push_back(this);
  double now = GetEngine().GetClock().UnscaledTime();
  for (auto* e : effects) {
    e->playing_ = true;
    e->startedAt_ = now;
    ++e->playCount_;
  }
}

void ParticleEffect::Stop(bool withChildren) {
  std::vector<ParticleEffect*> effects;
  if (withChildren)
    Object().GetAllInChildren<ParticleEffect>(effects, true);
  else
    effects.push_back(this);
  for (auto* e : effects) e->playing_ = false;
}

}  // namespace bf
