#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace bf {

class Engine;

// The game's screen: portrait, 1080 × 1920 canvas units, origin top-left, y down.
inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

// A perspective camera looking along its object's forward axis (+z), x to the right, y up
// (a left-handed view). The field of view is vertical, in degrees.
class Camera : public Component {
  BF_COMPONENT(Camera, Component)

  float fieldOfView = 60.0f;
  float nearClip = 0.1f;
  float farClip = 500.0f;
  Color background{0.55f, 0.78f, 0.95f, 1};
  // The main camera is the first active, enabled camera that has this set.
  bool isMain = true;

  static Camera* Main(const Engine& engine);
  float Aspect() const { return kScreenWidth / kScreenHeight; }
  // A ray from the camera through a screen point (canvas units).
  Ray ScreenPointToRay(const Vec2& screen) const;
  // The world point under a screen point (canvas units) at `depth` along the camera's forward
  // axis: what the camera sees there on a plane square to its view.
  Vec3 ScreenToWorldPoint(const Vec2& screen, float depth) const;
  // The screen point (canvas units) of a world point; empty when it is behind the camera.
  std::optional<Vec2> WorldToScreenPoint(const Vec3& world) const;
  // View and projection for drawing (left-handed, depth 0..1 not assumed).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

 private:
  // tan(fieldOfView / 2), worked out again only when the field of view changes: every label
  // kept over a contestant asks for it every frame.
  float TanHalfFov() const;
  mutable float tanOf_ = -1;
  mutable float tanHalf_ = 0;
};

}  // namespace bf
