#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "platform/gl/primitive_mesh.h"
#include "platform/render/renderer.h"

namespace bf {

// The unit primitives on the GPU: the shapes of flat faces, then each round one at every
// fineness of kRoundSegments. Each mesh's vertex array has its position, normal and texture
// coordinates at inputs 0 to 2 and inputs 3 to 15 enabled as per-instance values, whose place
// in the instance buffer is set for each draw.
class SceneMeshes {
 public:
  SceneMeshes() = default;
  ~SceneMeshes();
  SceneMeshes(const SceneMeshes&) = delete;
  SceneMeshes& operator=(const SceneMeshes&) = delete;

  void Init();
  // The mesh of the primitive, with `segments` from kRoundSegments for a round one.
  int Index(Primitive primitive, int segments) const;
  // The square that holds the cylinder's top face (BuildDiscSquareMesh).
  static int DiscSquareIndex() { return kDiscSquare; }
  // The quad that stands for a round primitive on screen (its corners at ±1 in x and y; the
  // shader places them).
  int RoundQuadIndex(Primitive primitive) const;
  // The quad of a sphere that holds a second one nesting with it.
  static int NestedQuadIndex() { return kFirstQuad + 3; }
  // Which round primitive a mesh is the quad of: 0 a sphere, 1 a capsule, 2 a cylinder, 3 a
  // sphere holding another; −1 for a mesh of its own.
  static int RoundQuadOf(int index) { return index >= kFirstQuad ? index - kFirstQuad : -1; }
  // Whether the mesh's faces are flat (a box, a plane, a quad).
  static bool Faceted(int index) { return index < kFacetedMeshes; }
  GLuint VertexArray(int index) const { return meshes_[static_cast<size_t>(index)].vao; }
  GLsizei IndexCount(int index) const { return meshes_[static_cast<size_t>(index)].indexCount; }

 private:
  static constexpr int kFacetedMeshes = 3;
  // The disc's square comes after the flat meshes and the three round primitives at every
  // fineness.
  static constexpr int kDiscSquare = kFacetedMeshes + 3 * static_cast<int>(kRoundSegments.size());
  struct Buffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };
  // Then the quads of the three round primitives.
  static constexpr int kFirstQuad = kDiscSquare + 1;
  std::vector<Buffers> meshes_;
};

}  // namespace bf
