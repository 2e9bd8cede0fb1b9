#pragma once

#include <array>
#include <cstdint>

#include "platform/core/math.h"

namespace bf {

// One moment of a state, as a pose function makes it: for some of the rig's slots a turn after
// the bone's rest rotation and a shift from its rest position. It holds no bone, so a pose made
// once can be put on every figure that plays the same state at the same moment.
class Pose {
 public:
  static constexpr int kMaxSlots = 32;

  // Slots outside 0 .. kMaxSlots − 1 are ignored.
  void Turn(int slot, const Quat& fromRest) {
    if (!Valid(slot)) return;
    turns_[static_cast<size_t>(slot)] = fromRest;
    turned_ |= Bit(slot);
  }
  void Shift(int slot, const Vec3& fromRest) {
    if (!Valid(slot)) return;
    shifts_[static_cast<size_t>(slot)] = fromRest;
    shifted_ |= Bit(slot);
  }
  bool Turns(int slot) const { return Valid(slot) && (turned_ & Bit(slot)); }
  bool Shifts(int slot) const { return Valid(slot) && (shifted_ & Bit(slot)); }
  const Quat& TurnOf(int slot) const { return turns_[static_cast<size_t>(slot)]; }
  const Vec3& ShiftOf(int slot) const { return shifts_[static_cast<size_t>(slot)]; }
  void Clear() { turned_ = shifted_ = 0; }
  // The slots turned and shifted, one bit a slot.
  uint32_t TurnedSlots() const { return turned_; }
  uint32_t ShiftedSlots() const { return shifted_; }

 private:
  static bool Valid(int slot) { return slot >= 0 && slot < kMaxSlots; }
  static uint32_t Bit(int slot) { return uint32_t{1} << slot; }

  std::array<Quat, kMaxSlots> turns_{};
  std::array<Vec3, kMaxSlots> shifts_{};
  uint32_t turned_ = 0;
  uint32_t shifted_ = 0;
};

}  // namespace bf
