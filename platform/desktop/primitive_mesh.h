#pragma once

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

// The unit primitives the renderers draw, each fitting the unit cube around the origin so the
// transform's scale is the object's size: a box; a sphere and a cylinder of diameter 1 (the
// cylinder along y); a capsule of diameter 1 and height 1 whose caps are squashed to a quarter
// of the height; a plane in xz facing +y; a quad in xy facing −z (towards a camera looking
// along +z).
Mesh BuildPrimitiveMesh(Primitive primitive);

}  // namespace bf
