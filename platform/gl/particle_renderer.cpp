/*
 * Turns the playing particle effects into one batch of camera-facing quads and draws it with a
 * single call. Init makes the GPU buffers at their full size, Prepare fills the vertex list and
 * the matrix on the CPU, and Submit uploads that list and draws it. Init comes first; then each
 * frame calls Prepare before Submit, which otherwise draws the previous list again.
 */
#include "platform/gl/particle_renderer.h"

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/gl/particle_burst.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"

namespace bf {

namespace {

// The three input locations match the attribute numbers set up in Init; change them together.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A square with softened corners reads as a flake of confetti.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
  vec2 q = abs(vCorner) - vec2(0.6);
  float d = length(max(q, 0.0)) - 0.4;
  float coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0) * vColor.a;
  if (coverage < 0.004) discard;
  outColor = vec4(vColor.rgb * coverage, coverage);
}
)";

}  // namespace

// Deleting the name 0 does nothing in GL, so a renderer that was never initialised may be
// destroyed too.
ParticleRenderer::~ParticleRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void ParticleRenderer::Init() {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxParticles * 4 * sizeof(Vertex)),
               nullptr, GL_DYNAMIC_DRAW);
  // The same two triangles for every particle, indexed once.
  std::vector<uint16_t> indices;
  indices.reserve(kMaxParticles * 6);
  // Four vertices a particle: particle 1 uses 4, 5, 6 and 4, 6, 7. The highest index is 2048 * 4 -
  // 1 = 8191, well within 16 bits; a much larger kMaxParticles would need wider indices.
  for (int i = 0; i < kMaxParticles; ++i)
    for (int k : {0, 1, 2, 0, 2, 3})
      indices.push_back(static_cast<uint16_t>(i * 4 + k));
  glGenBuffers(1, &indexBuffer_);
  // The vertex array object remembers this binding, so it must be made while vao_ is bound. Submit
  // then gets the indices by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  // This also sets the limit that Prepare checks against, and before it has run Prepare keeps no
  // particles.
  vertices_.reserve(kMaxParticles * 4);
}

void ParticleRenderer::Prepare(const Engine& engine, const Camera& camera) {
  vertices_.clear();
  // Kept as a double until the start time is subtracted, so a burst's small age stays precise
  // however long the game has run.
  double now = engine.GetClock().UnscaledTime();
  Quat facing = camera.GetTransform().Rotation();
  // The camera's own right and up axes in the world; corners laid out along them make every quad
  // parallel to the view.
  Vec3 right = facing * Vec3(1, 0, 0), up = facing * Vec3(0, 1, 0);
  const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  engine.ForEachByType<ParticleEffect>([&](const ParticleEffect& effect) {
    if (!effect.enabled) return;
    ParticleBurst burst(effect, effect.GetTransform().Position(),
                        static_cast<float>(now - effect.StartedAt()));
    if (!burst.Alive()) return;
    float half = burst.Size() * 0.5f;
    for (int i = 0; i < burst.Count(); ++i) {
      // The list never grows past its reserve, so it always fits the GPU buffer. The return leaves
      // only this effect's callback; later effects meet the same test.
      if (vertices_.size() + 4 > vertices_.capacity()) return;
      Vec3 center = burst.Position(i);
      Color color = burst.ColorOf(i);
      for (const Vec2& c : corners)
        vertices_.push_back({center + (right * c.x + up * c.y) * half, c, color});
    }
  });
  viewProjectionMatrix_ = camera.ProjectionMatrix() * camera.ViewMatrix();
}

bool ParticleRenderer::Submit(std::string& error) {
  if (vertices_.empty()) return true;
  // Built when first needed: most scenes have no particles until a win.
  if (!program_.Id()) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
  }
  glUseProgram(program_.Id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjectionMatrix_[0][0]);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The array buffer binding is not part of the vertex array object, which is why the buffer is
  // bound again just above.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  glEnable(GL_DEPTH_TEST);
  // Particles are hidden by nearer scene surfaces but write no depth, so overlapping ones blend
  // whatever order they are drawn in.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                 nullptr);
  // Depth writes go back on because a later depth clear obeys this mask as well.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return true;
}

}  // namespace bf
