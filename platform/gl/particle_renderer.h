#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/gl/gl_program.h"

namespace bf {

class Camera;
class Engine;

// Draws the bursts of the playing particle effects as small quads facing the camera, blended
// over the scene and depth-tested against it.
class ParticleRenderer {
 public:
  // Particles drawn in one frame at most; any beyond are left out.
  static constexpr int kMaxParticles = 2048;

  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Makes the buffers; the shader is built when first drawn with.
  void Init();
  // Works out the frame's particles; nothing is drawn yet.
  void Prepare(const Engine& engine, const Camera& camera);
  // Whether any particle is to be drawn: they move every frame.
  bool Any() const { return !vertices_.empty(); }
  // False with the reason when the shader does not build.
  bool Submit(std::string& error);

 private:
  struct Vertex {
    Vec3 position;
    Vec2 corner;
    Color color;
  };
  GlProgram program_;
  GLint viewProjection_ = -1;
  Mat4 viewProjectionMatrix_{1.0f};
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace bf
