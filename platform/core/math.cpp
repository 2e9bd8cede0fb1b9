#include "platform/core/math.h"

#include <cmath>

namespace bf {

Quat EulerDegrees(const Vec3& degrees) {
  // Most rotations turn about one or two axes: a factor of zero angle is the identity, and
  // leaving it out changes nothing but the sines and cosines it would cost.
  Vec3 r = glm::radians(degrees);
  Quat q = kIdentityRotation;
  if (r.y != 0) q = glm::angleAxis(r.y, Vec3(0, 1, 0));
  if (r.x != 0) q = q * glm::angleAxis(r.x, Vec3(1, 0, 0));
  if (r.z != 0) q = q * glm::angleAxis(r.z, Vec3(0, 0, 1));
  return q;
}

float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vec3 ToEulerDegrees(const Quat& q) {
  // Rotation matrix of qy * qx * qz; read pitch from m[2][1] (row 1, column 2).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float sinPitch = -m[2][1];
  sinPitch = std::fmax(-1.0f, std::fmin(1.0f, sinPitch));
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::fabs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold roll into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {NormalizeDegrees(glm::degrees(pitch)), NormalizeDegrees(glm::degrees(yaw)),
          NormalizeDegrees(glm::degrees(roll))};
}

}  // namespace bf
