#include "minigames/multiply_runner/crowd_formation.h"

#include <algorithm>
#include <cstdint>

namespace bf {

namespace {

constexpr int kMostAbreast = 7;
constexpr float kAcross = 0.62f;
constexpr float kBehind = 0.55f;
constexpr float kNudge = 0.14f;

// A number in [-1, 1] from the index and a salt, the same on every machine.
float Nudge(uint32_t index, uint32_t salt) {
  uint32_t h = ((index + 1) * 0x9E3779B1u) ^ (salt * 0x85EBCA77u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace

Vec3 FormationSlot(int index) {
  if (index <= 0) return {0, 0, 0};
  // Row r (from 1) holds min(r + 1, kMostAbreast) places; `first` is the index of its first.
  int row = 1;
  int first = 1;
  int width = 2;
  while (index >= first + width) {
    first += width;
    ++row;
    width = std::min(row + 1, kMostAbreast);
  }
  float across = (static_cast<float>(index - first) - static_cast<float>(width - 1) * 0.5f);
  auto i = static_cast<uint32_t>(index);
  return {across * kAcross + Nudge(i, 1) * kNudge, 0,
          -static_cast<float>(row) * kBehind + Nudge(i, 2) * kNudge};
}

}  // namespace bf
