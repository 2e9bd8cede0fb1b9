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

// How far a shape reaches along a direction on screen: the least and the most of the pixels'
// distance along it from the viewport's middle.
struct Span {
  float lo = 1e30f, hi = -1e30f;
};

// Widens the spans to the outline of the ellipsoid of `radii` about `center` (in the part's own
// space; a radius of 0 makes it a disc) along each direction, given as what it takes of clip x
// and clip y. The ellipsoid is the unit sphere placed by T; the lines s = k·w on screen that
// touch it, for s = r·p with r a mix of T's rows, satisfy (r − k·w)ᵀ D (r − k·w) = 0 for w T's
// last row and D the dual of the unit sphere, which needs no inverse of T and so holds for a
// flat disc too.
bool Widen(const Mat4& objectToClip, Vec3 center, Vec3 radii, const Vec2 (&directions)[2],
           Span (&spans)[2]) {
  Mat4 t = objectToClip * glm::translate(Mat4(1.0f), center) * glm::scale(Mat4(1.0f), radii);
  Vec4 w = Row(t, 3);
  // w over the ellipsoid runs from w.w − |w.xyz| to w.w + |w.xyz|: all of it in front, or none.
  float a = Dual(w, w);
  if (w.w <= 0 || a >= 0) return false;
  for (int i = 0; i < 2; ++i) {
    Vec4 r = directions[i].x * Row(t, 0) + directions[i].y * Row(t, 1);
    float b = Dual(r, w);
    float root = std::sqrt(std::max(b * b - a * Dual(r, r), 0.0f));
    spans[i].lo = std::min(spans[i].lo, (b + root) / a);  // a < 0
    spans[i].hi = std::max(spans[i].hi, (b - root) / a);
  }
  return true;
}

// The primitive's axis on screen as a direction in pixels, or the rows' for a sphere and for
// an axis that points at the eye.
Vec2 AxisOnScreen(Primitive primitive, const Mat4& objectToClip, Vec2 half) {
  if (primitive == Primitive::Sphere) return {1, 0};
  Vec4 a = objectToClip * Vec4(0, -0.5f, 0, 1), b = objectToClip * Vec4(0, 0.5f, 0, 1);
  if (a.w <= 0 || b.w <= 0) return {1, 0};
  Vec2 axis = (Vec2(b) / b.w - Vec2(a) / a.w) * half;
  float length = glm::length(axis);
  return length > 1e-3f ? axis / length : Vec2(1, 0);
}

}  // namespace

bool RoundQuadOnScreen(Primitive primitive, const Mat4& objectToClip, Vec2 viewport,
                       RoundQuad& quad, const Ellipsoid* nested) {
  Vec2 half = 0.5f * viewport;
  Vec2 along = AxisOnScreen(primitive, objectToClip, half), across(-along.y, along.x);
  // A pixel's distance along a unit direction e from the middle is e · (ndc × half).
  const Vec2 directions[2] = {along * half, across * half};
  Span spans[2];
  bool inFront = false;
  switch (primitive) {
    case Primitive::Sphere:
      inFront = Widen(objectToClip, Vec3(0), Vec3(0.5f), directions, spans);
      break;
    case Primitive::Capsule:
      // Its ends are half ellipsoids a quarter of its height deep over a cylinder between them:
      // the hull of the two whole ellipsoids.
      inFront =
          Widen(objectToClip, Vec3(0, -0.25f, 0), Vec3(0.5f, 0.25f, 0.5f), directions, spans) &&
          Widen(objectToClip, Vec3(0, 0.25f, 0), Vec3(0.5f, 0.25f, 0.5f), directions, spans);
      break;
    case Primitive::Cylinder:
      // The hull of its two end discs.
      inFront = Widen(objectToClip, Vec3(0, -0.5f, 0), Vec3(0.5f, 0, 0.5f), directions, spans) &&
                Widen(objectToClip, Vec3(0, 0.5f, 0), Vec3(0.5f, 0, 0.5f), directions, spans);
      break;
    default:
      return false;
  }
  if (nested)
    inFront = inFront && Widen(objectToClip, nested->middle, nested->radii, directions, spans);
  if (!inFront) return false;
  const Span &s = spans[0], &t = spans[1];
  quad.middle = (0.5f * (s.lo + s.hi) * along + 0.5f * (t.lo + t.hi) * across) / half;
  quad.along = 0.5f * (s.hi - s.lo) * along / half;
  quad.across = 0.5f * (t.hi - t.lo) * across / half;
  return true;
}

}  // namespace bf
