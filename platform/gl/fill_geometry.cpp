/*
 * Builds the visible part of an image as a triangle fan: FillOf clamps the amount and picks a rect
 * or a radial sweep, and Covers and Area walk the resulting fan. A count of zero means nothing is
 * drawn.
 */
#include "platform/gl/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace bf {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Cross(const Vec2& a, const Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

// A point is inside when it lies on the same side of all three edges, so either winding works; a
// point on an edge counts as inside.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

FillShape Rect(const Vec2& min, const Vec2& max) {
  FillShape s;
  s.points = {Vec2(min.x, min.y), Vec2(max.x, min.y), Vec2(max.x, max.y), Vec2(min.x, max.y)};
  s.count = 4;
  return s;
}

// The point of the rect's edge in the direction `angle` (radians clockwise from the top).
Vec2 EdgePoint(float angle, const Vec2& half) {
  Vec2 dir{std::sin(angle), -std::cos(angle)};
  // The nearer of the two sides the ray can hit is the edge. A direction almost parallel to a side
  // never reaches it, and infinity avoids dividing by zero.
  float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : INFINITY;
  float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : INFINITY;
  return dir * std::min(tx, ty);
}

FillShape Radial(float amount, const Vec2& half) {
  FillShape s;
  s.points[0] = Vec2(0, 0);
  s.points[1] = Vec2(0, -half.y);
  s.count = 2;
  float end = amount * kTwoPi;
  // The corners, clockwise from the top right, at the angles where the edge turns.
  float corner = std::atan2(half.x, half.y);
  // For a square these are 45, 135, 225 and 315 degrees; an amount of 0.5 ends at 180, so it takes
  // the two right corners and ends at the bottom middle.
  const float cornerAngles[] = {corner, kTwoPi * 0.5f - corner, kTwoPi * 0.5f + corner,
                                kTwoPi - corner};
  const Vec2 corners[] = {
      {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
  // Strictly less, so a corner exactly at the end is added once, by EdgePoint.
  for (int i = 0; i < 4 && cornerAngles[i] < end; ++i)
    s.points[s.count++] = corners[i];
  s.points[s.count++] = EdgePoint(end, half);
  return s;
}

}  // namespace

bool FillShape::Covers(const Vec2& p) const {
  for (int i = 1; i + 1 < count; ++i)
    if (InTriangle(p, points[0], points[i], points[i + 1])) return true;
  return false;
}

float FillShape::Area() const {
  float area = 0;
  for (int i = 1; i + 1 < count; ++i)
    area += std::abs(Cross(points[i] - points[0], points[i + 1] - points[0])) * 0.5f;
  return area;
}

FillShape FillOf(FillMethod method, float amount, const Vec2& half) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  switch (method) {
    case FillMethod::Horizontal:
      // With half.x 50 and amount 0.25 the right edge is at -25.
      return Rect(-half, Vec2(-half.x + 2 * half.x * amount, half.y));
    case FillMethod::Vertical:
      return Rect(Vec2(-half.x, half.y - 2 * half.y * amount), half);
    case FillMethod::Radial360:
      // A full turn needs only the rect's two triangles, not the fan's five.
      return amount >= 1 ? Rect(-half, half) : Radial(amount, half);
  }
  return {};
}

FillShape ShapeOf(const Image& image, const Vec2& halfSize) {
  if (!image.filled) return Rect(-halfSize, halfSize);
  return FillOf(image.fillMethod, image.fillAmount, halfSize);
}

}  // namespace bf
