/*
 * Converts between canvas points and world space for a perspective camera. Both directions scale
 * by the same half-angle tangent and aspect, so they must change together, and in step with the
 * projection matrix.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/engine.h"

namespace bf {

Camera* Camera::Main(const Engine& engine) {
  Camera* found = nullptr;
  engine.ForEachByType<Camera>([&](Camera& c) {
    if (!found && c.enabled && c.isMain) found = &c;
  });
  return found;
}

// Maps the canvas to -1..1 and flips y, as the canvas runs downward: (0, 0) becomes (-1, 1), and
// the centre (540, 960) becomes (0, 0), straight ahead.
Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Transform& t = GetTransform();
  float ndcX = screen.x / kScreenWidth * 2.0f - 1.0f;
  float ndcY = 1.0f - screen.y / kScreenHeight * 2.0f;
  float tanHalf = TanHalfFov();
  Vec3 local{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};
  Vec3 dir = glm::normalize(t.Rotation() * local);
  return {t.Position(), dir};
}

Vec3 Camera::ScreenToWorldPoint(const Vec2& screen, float depth) const {
  Ray ray = ScreenPointToRay(screen);
  // Depth is measured along the forward axis, not the ray. With a cosine of 0.8, depth 4 lies 5
  // units along the ray.
  float along = glm::dot(ray.direction, GetTransform().Forward());
  return ray.origin + ray.direction * (depth / along);
}

std::optional<Vec2> Camera::WorldToScreenPoint(const Vec3& world) const {
  const Transform& t = GetTransform();
  Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  // Also keeps the divisions below away from zero. Points outside the canvas are still returned.
  if (local.z <= 1e-6f) return std::nullopt;
  float tanHalf = TanHalfFov();
  float ndcX = local.x / (local.z * tanHalf * Aspect());
  float ndcY = local.y / (local.z * tanHalf);
  return Vec2{(ndcX + 1.0f) * 0.5f * kScreenWidth, (1.0f - ndcY) * 0.5f * kScreenHeight};
}

float Camera::TanHalfFov() const {
  if (tanOf_ != fieldOfView) {
    tanOf_ = fieldOfView;
    tanHalf_ = std::tan(glm::radians(fieldOfView) * 0.5f);
  }
  return tanHalf_;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Built from position and rotation alone, so the object's scale does not affect the view.
  Mat4 world = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

}  // namespace bf
