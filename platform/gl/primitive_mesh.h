#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace bf {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

// How finely the round primitives (sphere, capsule, cylinder) may be made: segments around.
inline constexpr std::array<int, 6> kRoundSegments = {6, 8, 12, 16, 24, 32};

bool IsRound(Primitive primitive);
// How far the outline of a round primitive may stray from the true one, in pixels.
inline constexpr float kRoundLeewayPixels = 0.5f;
// The segments a round primitive needs at a radius of this many pixels on screen for its
// outline to stay within `leeway` pixels of the true one (the finest above that).
int SegmentsFor(float radiusPixels, float leeway = kRoundLeewayPixels);

// The unit primitives the renderers draw, each fitting the unit cube around the origin so the
// transform's scale is the object's size: a box; a sphere and a cylinder of diameter 1 (the
// cylinder along y); a capsule of diameter 1 and height 1 whose caps are squashed to a quarter
// of the height; a plane in xz facing +y; a quad in xy facing −z (towards a camera looking
// along +z). Round ones have `segments` around (rings in proportion); every triangle of the
// closed ones is wound the same way as seen from outside, so their backs can be culled.
Mesh BuildPrimitiveMesh(Primitive primitive, int segments = kRoundSegments.back());
// The square round the unit cylinder's top face, facing +y and wound as the cylinder's faces,
// its texture coordinates the face's x and z scaled to ±1 at the sides: a shader that keeps the
// pixels within 1 of the middle draws the face's disc exactly, from two triangles.
Mesh BuildDiscSquareMesh();

}  // namespace bf
