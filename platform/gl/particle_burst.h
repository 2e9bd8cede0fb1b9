#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace bf {

class ParticleEffect;

// One burst of a particle effect, worked out from the moment it was played: every particle
// leaves the origin in its own random direction, falls under gravity and fades out over the
// effect's duration. Nothing is stored between frames, and the game's random source is never
// drawn from, so drawing cannot change how the game plays.
class ParticleBurst {
 public:
  ParticleBurst(const ParticleEffect& effect, const Vec3& origin, float age);

  // Still visible at this age.
  bool Alive() const { return alive_; }
  int Count() const { return count_; }
  Vec3 Position(int index) const;
  // The particle's colour, its alpha faded by age.
  Color ColorOf(int index) const;
  float Size() const { return size_; }

 private:
  Vec3 Direction(int index) const;
  float Random(int index, int channel) const;

  Vec3 origin_;
  Color color_;
  float age_;
  float speed_;
  float gravity_;
  float size_;
  float fade_;
  int count_;
  uint64_t seed_;
  bool alive_;
};

}  // namespace bf
