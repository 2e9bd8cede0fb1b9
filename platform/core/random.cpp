/*
 * Scripted draws come first, and the seeded engine stays untouched while they last; the float
 * Range and InsideUnitSphere draw through Value, so they use up queued floats too.
 */
#include "platform/core/random.h"

#include <algorithm>

#include "platform/core/random_draws.h"

namespace bf {

int Random::Range(int min, int max) {
  if (!scriptedInts_.empty()) {
    int v = scriptedInts_.front();
    scriptedInts_.pop_front();
    return v;
  }
  if (max <= min) return min;
  // UniformDraw includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
  return UniformDraw(engine_, min, max - 1);
}

float Random::Value() {
  if (!scriptedFloats_.empty()) {
    float v = scriptedFloats_.front();
    scriptedFloats_.pop_front();
    return v;
  }
  // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
  uint64_t bits = engine_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace bf
