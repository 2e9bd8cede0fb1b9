#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class FloatingJoystick;

// A top-down camera that a finger pans by dragging over the screen: the ground point under the
// finger stays under it, the camera holds its height of 25 and stays over the rectangle X -13
// to 13, Z -23 to 5. A press on a UI control, or one the floating stick takes, does not pan.
class CameraMovement : public Behaviour {
  BF_COMPONENT(CameraMovement, Behaviour)

  static constexpr float kHeight = 25;
  static constexpr Vec2 kLimitsX{-13, 13};
  static constexpr Vec2 kLimitsZ{-23, 5};

  // Screen positions (canvas units) of the pointer when the press began and in this frame.
  Vec3 hit_position{0, 0, 0};
  Vec3 current_position{0, 0, 0};
  // The camera's world position when the press began.
  Vec3 camera_position{0, 0, 0};
  // The stick that steers the player; its presses are not pans. Optional.
  Ref<FloatingJoystick> _joystick;

  bool CanMove() const { return _canMove; }

  void OnFirstFrame() override { _canMove = true; }
  void OnFrame() override;

 private:
  void LeftMouseDrag();

  bool _canMove = false;
  // The press under way began as a pan.
  bool panning_ = false;
};

}  // namespace bf
