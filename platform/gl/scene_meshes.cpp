/*
 * Builds the unit primitives on the CPU, uploads each to its own vertex array and buffers, and
 * turns a primitive and its fineness into a position in that list. Init appends the meshes in a
 * fixed order, and the lookups work out positions by arithmetic instead of searching, so the two
 * must change together with the constants in the header. Init and the destructor both need a
 * current GL context.
 */
#include "platform/gl/scene_meshes.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/gl/primitive_mesh.h"

namespace bf {

namespace {
// The meshes of flat faces come first, then the round ones at each fineness.
constexpr Primitive kFlatPrimitives[] = {Primitive::Box, Primitive::Plane, Primitive::Quad};
// The order matters: a primitive's place here is its offset in both lookups and the number
// RoundQuadOf gives back.
constexpr Primitive kRoundPrimitives[] = {Primitive::Sphere, Primitive::Capsule,
                                          Primitive::Cylinder};
static_assert(std::size(kRoundPrimitives) == 3, "SceneMeshes::kDiscSquare counts three");

}  // namespace

SceneMeshes::~SceneMeshes() {
  for (Buffers& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
}

namespace {
// The search ends only on a match, so `segments` must be an exact entry of kRoundSegments: 12
// gives 2.
int Fineness(int segments) {
  int fineness = 0;
  while (kRoundSegments[static_cast<size_t>(fineness)] != segments)
    ++fineness;
  return fineness;
}
}  // namespace

int SceneMeshes::RoundQuadIndex(Primitive primitive) const {
  int round = 0;
  while (kRoundPrimitives[round] != primitive)
    ++round;
  return kFirstQuad + round;
}

int SceneMeshes::Index(Primitive primitive, int segments) const {
  // A flat primitive returns before `segments` is looked at, so callers may pass 0 for it.
  for (int i = 0; i < kFacetedMeshes; ++i)
    if (kFlatPrimitives[i] == primitive) return i;
  int round = 0;
  while (kRoundPrimitives[round] != primitive)
    ++round;
  // A capsule of 12 segments is 3 + 1 · 6 + 2 = 11.
  return kFacetedMeshes + round * static_cast<int>(kRoundSegments.size()) + Fineness(segments);
}

void SceneMeshes::Init() {
  std::vector<Mesh> meshes;
  for (Primitive p : kFlatPrimitives)
    meshes.push_back(BuildPrimitiveMesh(p));
  for (Primitive p : kRoundPrimitives)
    for (int segments : kRoundSegments)
      meshes.push_back(BuildPrimitiveMesh(p, segments));
  // Lands at 3 + 3 · 6 = 21, which is kDiscSquare; the quads follow from 22 to 25.
  meshes.push_back(BuildDiscSquareMesh());
  // One quad for each round primitive, and one for a sphere that holds another.
  for (size_t i = 0; i <= std::size(kRoundPrimitives); ++i) {
    Mesh quad = BuildPrimitiveMesh(Primitive::Quad);
    for (MeshVertex& v : quad.vertices)
      v.position *= 2.0f;
    meshes.push_back(quad);
  }
  meshes_.resize(meshes.size());
  for (size_t i = 0; i < meshes.size(); ++i) {
    const Mesh& mesh = meshes[i];
    Buffers& b = meshes_[i];
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.indices);
    // The vertex array records this binding, so it must be bound by now; a draw then needs only
    // the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Each pointer captures the buffer bound to GL_ARRAY_BUFFER at this call.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The instance's values advance once per shape; where they start is set for each draw.
    for (GLuint a = 3; a <= 15; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
  }
  // Keeps later element buffer bindings from altering the last mesh's vertex array.
  glBindVertexArray(0);
}

}  // namespace bf
