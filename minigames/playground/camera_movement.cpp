/*
 * Pans the camera from where it stood when the press began, not from the last frame, so rounding
 * does not build up over a drag. The press decides once whether it is a pan, and that holds until
 * the next press.
 */
#include "minigames/playground/camera_movement.h"

#include <algorithm>

#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/ui_system.h"

namespace bf {

void CameraMovement::OnFrame() {
  if (_canMove) LeftMouseDrag();
}

void CameraMovement::LeftMouseDrag() {
  const InputState& input = GetInput();
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  Vec2 pointer = input.PointerPosition();
  if (input.GetPointerDown()) {
    // The stick and the controls have the press; the view stays.
    FloatingJoystick* stick = _joystick.Get();
    panning_ = !GetUI().IsPointerOverControl() && !(stick && stick->HeldFinger() == 0);
    if (!panning_) return;
    hit_position = Vec3(pointer, 0);
    camera_position = GetTransform().Position();
  }
  if (!input.GetPointer() || !panning_) return;
  current_position = Vec3(pointer, 0);
  // The camera's height serves as the depth, which puts both converted points on the ground below
  // it.
  hit_position.z = current_position.z = camera_position.y;
  Vec3 a = camera->ScreenToWorldPoint(Vec2(current_position), current_position.z);
  // Both points are converted with the same camera in the same frame, so its own movement cancels
  // out in their difference. A drag of 3 units to +x moves the camera 3 to -x.
  Vec3 b = camera->ScreenToWorldPoint(Vec2(hit_position), hit_position.z);
  float x = std::clamp(camera_position.x - (a.x - b.x), kLimitsX.x, kLimitsX.y);
  float z = std::clamp(camera_position.z - (a.z - b.z), kLimitsZ.x, kLimitsZ.y);
  GetTransform().SetPosition({x, kHeight, z});
}

}  // namespace bf
