#pragma once

#include <cstdint>
#include <deque>
#include <random>

#include "platform/core/math.h"

namespace bf {

// The one engine-wide source of random draws. Seedable; tests can also script the draws.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // A whole number from min up to but not including max (min when the range is empty).
  int Range(int min, int max);
  // A real number from min to max, both included.
  float Range(float min, float max);
  // A real number in 0..1, both included.
  float Value();
  // A point inside the unit sphere.
  Vec3 InsideUnitSphere();

  // Scripted draws for tests: each queued number answers the next draw of the matching kind,
  // before the seeded source is used again.
  void QueueInt(int value) { scriptedInts_.push_back(value); }
  void QueueFloat(float value) { scriptedFloats_.push_back(value); }

 private:
  std::mt19937_64 engine_;
  std::deque<int> scriptedInts_;
  std::deque<float> scriptedFloats_;
};

}  // namespace bf
