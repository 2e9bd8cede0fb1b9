#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// The sniper's scope, on the camera of the sniper challenge. While the challenge runs, a press
// that began while it ran raises the scope (zoomed view, overlay), dragging aims it, and the
// release fires one shot along the line of sight and lowers the scope. A shot that kills a living
// computer contestant is reported to the sniper referee, who judges it.
class CameraManager : public Behaviour {
  BF_COMPONENT(CameraManager, Behaviour)

  static constexpr float kScopeView = 29.0f;
  static constexpr float kNormalView = 65.4f;
  static constexpr float kRange = 100.0f;

  // The overlay shown while the press is held.
  Ref<SceneObject> scopeUI;
  // Degrees turned per axis unit of pointer motion, times two.
  float speed = 0.1f;
  // Where the zoom is heading.
  float nextFovScope = kNormalView;

  void OnFrame() override;

 private:
  void HandleMouse();
  void Fire();
  // About a quarter of a second from one view to the other; a change of heading on the way
  // is taken up at the next frame.
  Routine ScopeInOut();

  // The challenge was running at the last frame.
  bool wasRunning_ = false;
  // The press held now began while the challenge ran.
  bool pressInPlay_ = false;
};

}  // namespace bf
