/*
 * Starts and stops particle effects, alone or with those below them, by setting state that the
 * drawing side reads.
 */
#include "platform/render/particle_effect.h"

#include <vector>

#include "platform/core/engine.h"

namespace bf {

namespace {
// This effect, and with children every effect below it too.
std::vector<ParticleEffect*> Reached(ParticleEffect& effect, bool withChildren) {
  std::vector<ParticleEffect*> effects;
  if (withChildren)
    effect.Object().GetAllInChildren<ParticleEffect>(effects, true);
  else
    effects.push_back(&effect);
  return effects;
}
}  // namespace

void ParticleEffect::Play(bool withChildren) {
  // Read once, so all effects reached share one start time. Playing again restarts the time and
  // raises the count, even while still playing.
  double now = GetEngine().GetClock().UnscaledTime();
  for (auto* e : Reached(*this, withChildren)) {
    e->playing_ = true;
    e->startedAt_ = now;
    ++e->playCount_;
  }
}

// The start time and play count are kept.
void ParticleEffect::Stop(bool withChildren) {
  for (auto* e : Reached(*this, withChildren))
    e->playing_ = false;
}

}  // namespace bf
