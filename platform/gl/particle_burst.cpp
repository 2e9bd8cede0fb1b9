#include "platform/gl/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/particle_effect.h"

namespace bf {

ParticleBurst::ParticleBurst(const ParticleEffect& effect, const Vec3& origin, float age)
    : origin_(origin),
      color_(effect.color),
      age_(age),
      speed_(effect.speed),
      gravity_(effect.gravity),
      size_(effect.size),
      fade_(effect.duration > 0 ? 1 - age / effect.duration : 0),
      count_(std::max(effect.count, 0)),
      // Each play of each effect scatters differently, and the same way on every frame.
      seed_(effect.Object().Serial() * 0x9E3779B97F4A7C15ull +
            static_cast<uint64_t>(effect.PlayCount())),
      alive_(effect.IsPlaying() && age >= 0 && fade_ > 0) {}

float ParticleBurst::Random(int index, int channel) const {
  uint64_t x = seed_ ^ (static_cast<uint64_t>(index) * 0xBF58476D1CE4E5B9ull) ^
               (static_cast<uint64_t>(channel) * 0x94D049BB133111EBull);
  x ^= x >> 31;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 29;
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

Vec3 ParticleBurst::Direction(int index) const {
  // Uniform on the sphere, leaning upwards so a burst rises before it falls.
  float z = Random(index, 0) * 2 - 1;
  float a = Random(index, 1) * 6.2831853f;
  float r = std::sqrt(1 - z * z);
  return glm::normalize(Vec3(r * std::cos(a), std::abs(z) * 0.8f + 0.4f, r * std::sin(a)));
}

Vec3 ParticleBurst::Position(int index) const {
  float speed = speed_ * (0.45f + 0.55f * Random(index, 2));
  return origin_ + Direction(index) * speed * age_ - Vec3(0, 0.5f * gravity_ * age_ * age_, 0);
}

Color ParticleBurst::ColorOf(int index) const {
  // A little variation in brightness keeps one colour from reading as a blob.
  float shade = 0.8f + 0.2f * Random(index, 3);
  return {color_.r * shade, color_.g * shade, color_.b * shade,
          color_.a * std::clamp(fade_, 0.0f, 1.0f)};
}

}  // namespace bf
