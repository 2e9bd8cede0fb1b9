#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl_program.h"
#include "platform/render/renderer.h"

namespace bf {

class Camera;
class Engine;
class GlTextureStore;

// Draws the scene's renderers through the main camera: each a unit primitive scaled by its
// transform (a body renderer: each of its parts at its bone), lit per pixel by one directional
// light and an ambient term (the "unlit" shader skips the light), its material's colour times
// its main texture. Opaque materials first, then those with alpha below 1 from the farthest to
// the nearest. A material with the "outline" shader also gets a shell in its colour
// "_OutlineColorVertex" around every shape, "_OutlineWidth" × kOutlinePixels canvas units
// thick on screen whatever the distance, so that it stands out of a crowd.
class SceneRenderer {
 public:
  static constexpr float kOutlinePixels = 100.0f;

  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  void Draw(const Engine& engine, const Camera& camera, GlTextureStore& textures);

 private:
  struct MeshBuffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };
  struct Queued {
    const Material* material;
    Primitive primitive;
    Color color;
    Mat4 model;
    float depth;
  };
  // One variant of the shader and where its uniforms are.
  struct Shading {
    GlProgram program;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, lit = -1,
          lightDirection = -1, cutout = -1;
    bool Build(bool textured, std::string& error);
  };
  // The shell drawn behind an outlined shape.
  struct OutlineShading {
    GlProgram program;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, width = -1;
    bool Build(std::string& error);
  };
  void Queue(const Material& material, Primitive primitive, const Mat4& model, const Mat4& view,
             Color tint = {});
  void Use(const Shading& shading, float cutout);
  void DrawOne(const Queued& item, GlTextureStore& textures, float cutout);
  void DrawShells();

  Shading plain_;
  Shading textured_;
  OutlineShading outline_;
  const Shading* current_ = nullptr;
  Mat4 viewProjection_{1.0f};
  std::array<MeshBuffers, 6> meshes_{};
  std::vector<Queued> opaque_;
  std::vector<Queued> transparent_;
  // Outlined opaque shapes: drawn after their shells, which they cover where they overlap.
  std::vector<Queued> outlined_;
  std::vector<Queued> shells_;
};

}  // namespace bf
