#pragma once

#include <vector>

#include "platform/core/engine.h"

namespace bf {

// The four candy shapes, in the order of a case's forms (children 1 to 4).
enum class CandyShape { Circle, Triangle, Star, Umbrella };

// The path a knife takes round a shape `size` across, in its form's plane (x right, z up the
// screen when seen from above), from its first point to its last: closed shapes end where they
// begin; the umbrella starts at the tip of its handle's hook and ends at the top of the handle.
std::vector<Vec2> ShapePath(CandyShape shape, float size);
float PathLength(const std::vector<Vec2>& path);
// Points along the path at equal distances close to `spacing`, its first and last points
// among them.
std::vector<Vec2> PointsAlong(const std::vector<Vec2>& path, float spacing);

struct MarkerLayout {
  CandyShape shape = CandyShape::Circle;
  float size = 0.17f;
  float spacing = 0.012f;
  // Where along the path (0 start, 1 end) a marker carries a candy piece.
  std::vector<float> piecesAt;
};

// Lays the markers of a shape as the children of `form`, in path order ("Marker 0", …), each
// a dot of the outline; the markers nearest the layout's piece places carry a candy piece
// (child 0, on a kinematic body until it is broken off). Returns how many it laid.
size_t LayMarkers(Engine& engine, SceneObject& form, const MarkerLayout& layout);
// Shows a marker's dot as cut: the knife has passed it, and the cut dots make a trail along
// the outline.
void MarkCut(SceneObject& marker);

}  // namespace bf
