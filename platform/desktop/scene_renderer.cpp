/*
 * Draws the engine's enabled renderers through a camera with GL. Init, which needs a current
 * context, compiles three programs and uploads a mesh for each primitive. Each Draw then empties
 * four lists, fills them through Queue and sorts two of them. It draws opaque shapes first, then
 * outline shells, the outlined shapes themselves, and last the transparent ones; the depth and
 * blend settings between the passes rely on that order. `current_` remembers which shading's
 * program is bound, so that Use sends per-frame uniforms only on a change.
 */
#include "platform/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/desktop/gl_texture_store.h"
#include "platform/desktop/primitive_mesh.h"
#include "platform/render/body_renderer.h"
#include "platform/render/camera.h"

namespace bf {

namespace {

// The attribute locations 0, 1 and 2 are the ones Init sets up for position, normal and uv.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
  // Normalised here rather than per pixel: the primitives are fine enough that the
  // interpolated normals stay within a fraction of a percent of unit length.
  vNormal = normalize(uNormalMatrix * aNormal);
  vUv = aUv;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Pictures are optional: without one the shader never samples and never discards, which
// keeps the early depth test (and a software renderer's time) for the plain shapes. Full
// precision throughout: software renderers emulate the lower one at a cost.
constexpr const char* kFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform float uLit;
uniform float uCutout;
out vec4 outColor;
void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
  // Textures are premultiplied; lighting wants the plain colour back.
  base *= vec4(texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0), texel.a);
  if (base.a < uCutout) discard;
#endif
  float diffuse = max(dot(vNormal, -uLightDirection), 0.0);
  float light = mix(1.0, 0.5 + 0.6 * diffuse, uLit);
  outColor = vec4(base.rgb * light * base.a, base.a);
}
)";

// The shell: the shape pushed out on screen along its outward direction, a constant width in
// canvas units. The direction comes from the vertex's position rather than its normal, so a
// box's shell stays closed at its edges.
constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uWidth;
void main() {
  vec4 clip = uViewProjection * uModel * vec4(aPosition, 1.0);
  vec3 outward = uNormalMatrix * normalize(aPosition + vec3(1e-5));
  vec2 screen = (uViewProjection * vec4(outward, 0.0)).xy * vec2(1080.0, 1920.0);
  float len = length(screen);
  vec2 dir = len > 1e-6 ? screen / len : vec2(0.0);
  clip.xy += dir * uWidth * 2.0 / vec2(1080.0, 1920.0) * clip.w;
  gl_Position = clip;
}
)";

// The outline is one flat, unlit colour, multiplied by its alpha as in the shader above.
constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 outColor;
void main() {
  outColor = vec4(uColor.rgb * uColor.a, uColor.a);
}
)";

// Down, forward and a little to the side, as a sun over the camera's shoulder.
const Vec3 kLightDirection = glm::normalize(Vec3(0.35f, -0.8f, 0.45f));

}  // namespace

// The GL context that made the meshes must still be current here.
SceneRenderer::~SceneRenderer() {
  for (MeshBuffers& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
}

bool SceneRenderer::Shading::Build(bool textured, std::string& error) {
  // GLSL wants #version ahead of everything else, so the define goes between it and the shared
  // source.
  std::string fragment =
      std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") + kFragment;
  if (!program.Build(kVertex, fragment.c_str(), error)) return false;
  model = program.Uniform("uModel");
  viewProjection = program.Uniform("uViewProjection");
  normalMatrix = program.Uniform("uNormalMatrix");
  color = program.Uniform("uColor");
  lit = program.Uniform("uLit");
  lightDirection = program.Uniform("uLightDirection");
  cutout = program.Uniform("uCutout");
  return true;
}

bool SceneRenderer::OutlineShading::Build(std::string& error) {
  if (!program.Build(kOutlineVertex, kOutlineFragment, error)) return false;
  model = program.Uniform("uModel");
  viewProjection = program.Uniform("uViewProjection");
  normalMatrix = program.Uniform("uNormalMatrix");
  color = program.Uniform("uColor");
  width = program.Uniform("uWidth");
  return true;
}

bool SceneRenderer::Init(std::string& error) {
  if (!plain_.Build(false, error) || !textured_.Build(true, error) || !outline_.Build(error))
    return false;
  for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder,
                      Primitive::Plane, Primitive::Quad}) {
    Mesh mesh = BuildPrimitiveMesh(p);
    // The enum's value is the slot; both drawing methods look meshes up the same way.
    MeshBuffers& b = meshes_[static_cast<size_t>(p)];
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.indices);
    // The vertex array bound above records this binding, so drawing later needs only the vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Each attribute pointer also records the vertex buffer bound at this moment.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
  }
  // Unbound so that a later index buffer binding cannot alter the last mesh.
  glBindVertexArray(0);
  // Clearing a list keeps its room, so scenes within these counts allocate nothing here from frame
  // to frame.
  opaque_.reserve(1024);
  transparent_.reserve(256);
  outlined_.reserve(64);
  shells_.reserve(64);
  return true;
}

void SceneRenderer::Queue(const Material& material, Primitive primitive, const Mat4& model,
                          const Mat4& view, Color tint) {
  // Something scaled to nothing shows nothing (and has no normal matrix).
  if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return;
  // Alphas multiply too: a material at 0.8 with a tint at 0.5 gives 0.4, and the shape counts as
  // transparent.
  Color color{material.color.r * tint.r, material.color.g * tint.g, material.color.b * tint.b,
              material.color.a * tint.a};
  // The depth is that of the shape's origin in view space, one value for the whole shape, growing
  // away from the camera. The material is held by pointer, so it must outlive the Draw.
  Queued item{&material, primitive, color, model, (view * model[3]).z};
  // An outlined shape is queued twice, as a shell and as itself. If its colour is see-through, the
  // shape itself goes with the transparent ones and its shell is still drawn in the shell pass.
  bool outline = material.shader == "outline";
  if (outline) shells_.push_back(item);
  (color.a < 1 ? transparent_ : outline ? outlined_ : opaque_).push_back(item);
}

void SceneRenderer::Draw(const Engine& engine, const Camera& camera, GlTextureStore& textures) {
  Mat4 view = camera.ViewMatrix();
  opaque_.clear();
  transparent_.clear();
  outlined_.clear();
  shells_.clear();
  engine.ForEachByType<Renderer>([&](const Renderer& r) {
    if (!r.enabled) return;
    // A body is drawn as its parts, in place of the renderer's own primitive. They share its
    // material, each tinted by its own colour, and a part that yields no matrix is left out.
    if (auto* body = dynamic_cast<const BodyRenderer*>(&r)) {
      Mat4 model;
      for (const BodyPart& part : body->parts)
        if (body->PartToWorld(part, model))
          Queue(r.material, part.primitive, model, view, part.color);
      return;
    }
    Queue(r.material, r.primitive, r.GetTransform().LocalToWorld(), view);
  });
  // Opaque shapes near to far, so the depth test spares the pixels behind them; plain ones
  // first, to change shaders once. Transparent ones far to near, so they blend in order.
  std::sort(opaque_.begin(), opaque_.end(), [](const Queued& a, const Queued& b) {
    bool aTextured = a.material->mainTexture, bTextured = b.material->mainTexture;
    // A plain shape at depth 9 thus comes before a textured one at depth 2; depth decides only
    // within each group.
    return aTextured != bTextured ? bTextured : a.depth < b.depth;
  });
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Queued& a, const Queued& b) { return a.depth > b.depth; });

  viewProjection_ = camera.ProjectionMatrix() * view;
  // Forces the first Use to bind its program and send this frame's view and projection, whatever
  // was bound since the last Draw.
  current_ = nullptr;
  // The sampler uniform is never set, so it reads unit 0, GL's default; DrawOne binds its pictures
  // there.
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Flat shapes such as the quad and the plane show from both sides.
  glDisable(GL_CULL_FACE);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Opaque pictures with clear parts (a hat on a quad) show only their drawn part.
  for (const Queued& q : opaque_)
    DrawOne(q, textures, 0.5f);
  // The shells leave no depth, so the shapes they outline cover them wherever the figure is:
  // what shows is a rim around its silhouette.
  glDepthMask(GL_FALSE);
  // The depth test is still on, so opaque shapes in front hide the shells; the outlined shapes
  // must follow to cover their middles.
  DrawShells();
  glDepthMask(GL_TRUE);
  for (const Queued& q : outlined_)
    DrawOne(q, textures, 0.5f);

  glEnable(GL_BLEND);
  // The shaders have already multiplied colour by alpha, so the source is added whole: white at
  // alpha 0.25 over black gives 0.25.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent shapes are still hidden by nearer solid ones, but leave no depth that would cut
  // off others drawn after them.
  glDepthMask(GL_FALSE);
  // The low cutout drops only textured pixels with next to no alpha: 1/255 is about 0.0039 and
  // goes, 2/255 stays.
  for (const Queued& q : transparent_)
    DrawOne(q, textures, 0.004f);
  // Clearing the depth buffer obeys this mask too, so leaving it off would keep old depths into
  // the next frame.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void SceneRenderer::Use(const Shading& shading, float cutout) {
  if (current_ != &shading) {
    current_ = &shading;
    glUseProgram(shading.program.Id());
    glUniformMatrix4fv(shading.viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
    glUniform3fv(shading.lightDirection, 1, &kLightDirection[0]);
  }
  // Sent on each call, since the passes use different cutouts while the program may stay the same.
  glUniform1f(shading.cutout, cutout);
}

void SceneRenderer::DrawShells() {
  if (shells_.empty()) return;
  glUseProgram(outline_.program.Id());
  // The program was bound without Use; forgetting the old one makes the next DrawOne bind its own
  // again.
  current_ = nullptr;
  glUniformMatrix4fv(outline_.viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
  for (const Queued& q : shells_) {
    glUniformMatrix4fv(outline_.model, 1, GL_FALSE, &q.model[0][0]);
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(q.model)));
    glUniformMatrix3fv(outline_.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    Color c = q.material->GetColor("_OutlineColorVertex", {0, 0, 0, 1});
    glUniform4f(outline_.color, c.r, c.g, c.b, c.a);
    // The shader works on a canvas of 1080 by 1920: a width of 10.8 moves a vertex sideways by
    // 10.8 * 2 / 1080 = 0.02 of a clip space 2 wide, which is 1% of the screen. Multiplying by w
    // there cancels the perspective division, so distance does not thin the rim.
    glUniform1f(outline_.width, q.material->GetFloat("_OutlineWidth") * kOutlinePixels);
    const MeshBuffers& mesh = meshes_[static_cast<size_t>(q.primitive)];
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
}

void SceneRenderer::DrawOne(const Queued& q, GlTextureStore& textures, float cutout) {
  const Material& material = *q.material;
  const Shading& shading = material.mainTexture ? textured_ : plain_;
  Use(shading, cutout);
  glUniformMatrix4fv(shading.model, 1, GL_FALSE, &q.model[0][0]);
  // The inverse transpose keeps normals at right angles to a surface under uneven scale: a scale
  // of (2, 1, 1) becomes (0.5, 1, 1). Queue has already dropped matrices too flat to invert.
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(q.model)));
  glUniformMatrix3fv(shading.normalMatrix, 1, GL_FALSE, &normal[0][0]);
  glUniform4f(shading.color, q.color.r, q.color.g, q.color.b, q.color.a);
  // At 0 the colour is shown as it is; at 1 the light runs from 0.5 on sides turned away to 1.1
  // where the surface faces the light.
  glUniform1f(shading.lit, material.shader == "unlit" ? 0.0f : 1.0f);
  if (material.mainTexture) glBindTexture(GL_TEXTURE_2D, textures.Get(material.mainTexture));
  const MeshBuffers& mesh = meshes_[static_cast<size_t>(q.primitive)];
  glBindVertexArray(mesh.vao);
  // The index type must match the 16-bit indices that Init uploaded.
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace bf
