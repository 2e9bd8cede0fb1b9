#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"

namespace bf {

namespace {

std::optional<float> RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r) {
  Vec3 oc = o - c;
  float a = glm::dot(d, d);
  float b = 2.0f * glm::dot(oc, d);
  float k = glm::dot(oc, oc) - r * r;
  float disc = b * b - 4 * a * k;
  if (disc < 0 || a <= 0) return std::nullopt;
  float sq = std::sqrt(disc);
  float t0 = (-b - sq) / (2 * a);
  float t1 = (-b + sq) / (2 * a);
  if (t0 >= 0) return t0;
  if (t1 >= 0) return 0.0f;  // starts inside
  return std::nullopt;
}

void BoundsOfLocalBox(const Transform& t, const Vec3& c, const Vec3& half, Vec3& min, Vec3& max) {
  Mat4 m = t.LocalToWorld();
  min = Vec3(std::numeric_limits<float>::max());
  max = Vec3(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = c + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                           (i & 4) ? half.z : -half.z);
    Vec3 w = Vec3(m * Vec4(corner, 1));
    min = glm::min(min, w);
    max = glm::max(max, w);
  }
}

}  // namespace

Ray Collider::ToLocal(const Ray& worldRay) const {
  Mat4 inv = GetTransform().WorldToLocal();
  Vec3 o = Vec3(inv * Vec4(worldRay.origin, 1));
  Vec3 d = Vec3(inv * Vec4(worldRay.direction, 0));
  return {o, d};
}

std::optional<float> BoxCollider::Raycast(const Ray& worldRay) const {
  Ray r = ToLocal(worldRay);
  Vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  float tmin = 0, tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(r.direction[i]) < 1e-12f) {
      if (r.origin[i] < lo[i] || r.origin[i] > hi[i]) return std::nullopt;
      continue;
    }
    float inv = 1.0f / r.direction[i];
    float t1 = (lo[i] - r.origin[i]) * inv, t2 = (hi[i] - r.origin[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

void BoxCollider::WorldBounds(Vec3& min, Vec3& max) const {
  BoundsOfLocalBox(GetTransform(), center, size * 0.5f, min, max);
}

std::optional<float> SphereCollider::Raycast(const Ray& worldRay) const {
  Ray r = ToLocal(worldRay);
  return RaySphere(r.origin, r.direction, center, radius);
}

void SphereCollider::WorldBounds(Vec3& min, Vec3& max) const {
  BoundsOfLocalBox(GetTransform(), center, Vec3(radius), min, max);
}

std::optional<float> CapsuleCollider::Raycast(const Ray& worldRay) const {
  Ray r = ToLocal(worldRay);
  Vec3 axis(0);
  axis[direction] = 1;
  float half = std::max(0.0f, height * 0.5f - radius);
  Vec3 a = center - axis * half, b = center + axis * half;
  std::optional<float> best;
  auto consider = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  consider(RaySphere(r.origin, r.direction, a, radius));
  consider(RaySphere(r.origin, r.direction, b, radius));
  // The cylinder between the caps: solve in the plane perpendicular to the axis.
  Vec3 o = r.origin - center, d = r.direction;
  Vec3 op = o - axis * glm::dot(o, axis), dp = d - axis * glm::dot(d, axis);
  float qa = glm::dot(dp, dp), qb = 2 * glm::dot(op, dp), qc = glm::dot(op, op) - radius * radius;
  float disc = qb * qb - 4 * qa * qc;
  if (qa > 1e-12f && disc >= 0) {
    float sq = std::sqrt(disc);
    for (float t : {(-qb - sq) / (2 * qa), (-qb + sq) / (2 * qa)}) {
      if (t < 0) continue;
      float along = glm::dot(o + d * t, axis);
      if (std::fabs(along) <= half) {
        consider(t);
        break;
      }
    }
  }
  return best;
}

void CapsuleCollider::WorldBounds(Vec3& min, Vec3& max) const {
  Vec3 half(radius);
  half[direction] = std::max(radius, height * 0.5f);
  BoundsOfLocalBox(GetTransform(), center, half, min, max);
}

}  // namespace bf
