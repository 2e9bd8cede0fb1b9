#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace bf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colours are linear RGBA in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline Vec4 ToVec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
inline Color ToColor(const Vec4& v) {
  return {v.x, v.y, v.z, v.w};
}

inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z

// Euler angles in degrees, applied in the order Z, then X, then Y (roll, pitch, yaw), the
// convention the game's angles are written in.
Quat EulerDegrees(const Vec3& degrees);
// The inverse of EulerDegrees; each angle in [0, 360).
Vec3 ToEulerDegrees(const Quat& rotation);
// An angle brought into [0, 360).
float NormalizeDegrees(float degrees);

}  // namespace bf
