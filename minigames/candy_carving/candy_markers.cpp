#include "minigames/candy_carving/candy_markers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

namespace bf {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kArcSteps = 48;
constexpr float kDotSize = 0.007f;
constexpr Color kDotColor{0.45f, 0.2f, 0.05f, 1};
constexpr Color kPieceColor{0.98f, 0.72f, 0.3f, 1};
// A pale groove in the candy, bright against the uncut dots.
constexpr Color kCutColor{1, 0.99f, 0.94f, 1};
// Cut dots are wider, so that they close up into a line.
constexpr float kCutWidth = 1.8f;
const Vec3 kPieceSize{0.016f, 0.008f, 0.016f};

// An arc round `centre` from angle `from` to `to` (radians, counter-clockwise positive),
// without its first point.
void AddArc(std::vector<Vec2>& path, Vec2 centre, float radius, float from, float to) {
  int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / (2 * kPi) * kArcSteps)));
  for (int i = 1; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    path.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
  }
}

std::vector<Vec2> Corners(int corners, float outer, float inner) {
  std::vector<Vec2> path;
  int points = inner > 0 ? 2 * corners : corners;
  for (int i = 0; i <= points; ++i) {
    // Clockwise from straight up; the first point again closes the shape.
    float a = kPi / 2 - 2 * kPi * static_cast<float>(i % points) / static_cast<float>(points);
    float r = inner > 0 && i % 2 == 1 ? inner : outer;
    path.push_back(r * Vec2(std::cos(a), std::sin(a)));
  }
  return path;
}

std::vector<Vec2> Umbrella(float size) {
  float r = size / 2;
  float top = r * 0.35f;  // the canopy's straight edge, above the middle
  float handle = -r * 0.95f;
  float hook = r * 0.18f;
  std::vector<Vec2> path{{-2 * hook, handle + hook * 0.6f}, {-2 * hook, handle}};
  // The hook curls up to the handle, the handle rises to the canopy's edge.
  AddArc(path, {-hook, handle}, hook, kPi, 2 * kPi);
  path.push_back({0, top});
  // The scalloped edge to the left, over the canopy, the scallops back to the handle.
  float scallop = r / 4;
  AddArc(path, {-scallop, top}, scallop, 0, -kPi);
  AddArc(path, {-3 * scallop, top}, scallop, 0, -kPi);
  AddArc(path, {0, top}, r, kPi, 0);
  AddArc(path, {3 * scallop, top}, scallop, 0, -kPi);
  AddArc(path, {scallop, top}, scallop, 0, -kPi);
  return path;
}

}  // namespace

std::vector<Vec2> ShapePath(CandyShape shape, float size) {
  switch (shape) {
    case CandyShape::Circle: {
      std::vector<Vec2> path{{0, size / 2}};
      AddArc(path, {0, 0}, size / 2, kPi / 2, kPi / 2 - 2 * kPi);
      return path;
    }
    case CandyShape::Triangle:
      // Its corners on a circle `size` across, the base below the middle.
      return Corners(3, size / 2, 0);
    case CandyShape::Star:
      return Corners(5, size / 2, size * 0.21f);
    case CandyShape::Umbrella:
      return Umbrella(size);
  }
  return {};
}

float PathLength(const std::vector<Vec2>& path) {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i)
    length += glm::distance(path[i - 1], path[i]);
  return length;
}

std::vector<Vec2> PointsAlong(const std::vector<Vec2>& path, float spacing) {
  if (path.size() < 2 || spacing <= 0) return path;
  float length = PathLength(path);
  int steps = std::max(1, static_cast<int>(std::lround(length / spacing)));
  float step = length / static_cast<float>(steps);
  std::vector<Vec2> points{path.front()};
  size_t segment = 1;
  float segmentStart = 0;
  for (int i = 1; i < steps; ++i) {
    float at = step * static_cast<float>(i);
    float segmentLength = glm::distance(path[segment - 1], path[segment]);
    while (segment + 1 < path.size() && segmentStart + segmentLength < at) {
      segmentStart += segmentLength;
      ++segment;
      segmentLength = glm::distance(path[segment - 1], path[segment]);
    }
    float t = segmentLength > 0 ? (at - segmentStart) / segmentLength : 0;
    points.push_back(glm::mix(path[segment - 1], path[segment], std::clamp(t, 0.0f, 1.0f)));
  }
  points.push_back(path.back());
  return points;
}

size_t LayMarkers(Engine& e, SceneObject& form, const MarkerLayout& layout) {
  std::vector<Vec2> points = PointsAlong(ShapePath(layout.shape, layout.size), layout.spacing);
  std::vector<size_t> pieces;
  for (float at : layout.piecesAt)
    pieces.push_back(static_cast<size_t>(
        std::lround(std::clamp(at, 0.0f, 1.0f) * static_cast<float>(points.size() - 1))));
  for (size_t i = 0; i < points.size(); ++i) {
    SceneObject& marker = e.CreateObject("Marker " + std::to_string(i), &form);
    marker.GetTransform().SetLocalPosition({points[i].x, 0, points[i].y});
    // The marker draws its own dot, so that only a candy piece is ever its child.
    marker.GetTransform().SetLocalScale(Vec3(kDotSize));
    marker.Add<Renderer>(Primitive::Cylinder, kDotColor).material.shader = "unlit";
    if (std::find(pieces.begin(), pieces.end(), i) == pieces.end()) continue;
    SceneObject& piece = e.CreateObject("Candy piece", &marker);
    piece.GetTransform().SetLocalPosition(Vec3(0, kPieceSize.y / 2, 0) / kDotSize);
    piece.GetTransform().SetLocalScale(kPieceSize / kDotSize);
    piece.Add<Renderer>(Primitive::Box, kPieceColor);
    piece.Add<BoxCollider>();
    Rigidbody& body = piece.Add<Rigidbody>();
    body.mass = 0.05f;
    body.isKinematic = true;
  }
  return points.size();
}

void MarkCut(SceneObject& marker) {
  if (auto* dot = marker.Get<Renderer>()) dot->material.color = kCutColor;
  Vec3 cut{kDotSize * kCutWidth, kDotSize, kDotSize * kCutWidth};
  marker.GetTransform().SetLocalScale(cut);
  // The candy piece, if any, keeps its size.
  if (SceneObject* piece = marker.Child(0)) piece->GetTransform().SetLocalScale(kPieceSize / cut);
}

}  // namespace bf
