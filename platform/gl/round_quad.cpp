#include "platform/gl/round_quad.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bf {

namespace {

// The rows of a matrix (glm keeps columns).
Vec4 Row(const Mat4& m, int i) {
  return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

// The product with the dual of the unit sphere, diag(1, 1, 1, −1).
float Dual(const Vec4& a, const Vec4& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z - a.w * b.w;
}

// Widens `rect` to the outline of the ellipsoid of `radii` about `center` (in the part's own
// space; a radius of 0 makes it a disc). The ellipsoid is the unit sphere placed by T; the
// planes x = k·w that touch it satisfy (r0 − k·r3)ᵀ D (r0 − k·r3) = 0 for T's rows r, D the dual
// of the unit sphere, which needs no inverse of T and so holds for a flat disc too.
bool Widen(const Mat4& objectToClip, Vec3 center, Vec3 radii, Vec4& rect) {
  Mat4 t = objectToClip * glm::translate(Mat4(1.0f), center) * glm::scale(Mat4(1.0f), radii);
  Vec4 w = Row(t, 3);
  // w over the ellipsoid runs from w.w − |w.xyz| to w.w + |w.xyz|: all of it in front, or none.
  float a = Dual(w, w);
  if (w.w <= 0 || a >= 0) return false;
  for (int axis = 0; axis < 2; ++axis) {
    Vec4 r = Row(t, axis);
    float b = Dual(r, w);
    float root = std::sqrt(std::max(b * b - a * Dual(r, r), 0.0f));
    float lo = (b + root) / a, hi = (b - root) / a;  // a < 0
    rect[axis] = std::min(rect[axis], lo);
    rect[axis + 2] = std::max(rect[axis + 2], hi);
  }
  return true;
}

}  // namespace

bool RoundQuadRect(Primitive primitive, const Mat4& objectToClip, Vec4& rect) {
  rect = Vec4(1e30f, 1e30f, -1e30f, -1e30f);
  switch (primitive) {
    case Primitive::Sphere:
      return Widen(objectToClip, Vec3(0), Vec3(0.5f), rect);
    case Primitive::Capsule:
      // Its ends are half ellipsoids a quarter of its height deep over a cylinder between them:
      // the hull of the two whole ellipsoids.
      return Widen(objectToClip, Vec3(0, -0.25f, 0), Vec3(0.5f, 0.25f, 0.5f), rect) &&
             Widen(objectToClip, Vec3(0, 0.25f, 0), Vec3(0.5f, 0.25f, 0.5f), rect);
    case Primitive::Cylinder:
      // The hull of its two end discs.
      return Widen(objectToClip, Vec3(0, -0.5f, 0), Vec3(0.5f, 0, 0.5f), rect) &&
             Widen(objectToClip, Vec3(0, 0.5f, 0), Vec3(0.5f, 0, 0.5f), rect);
    default:
      return false;
  }
}

}  // namespace bf
