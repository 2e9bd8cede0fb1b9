#include "platform/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "platform/core/engine.h"
#include "platform/gl/gl_stream_upload.h"
#include "platform/gl/gl_texture_store.h"
#include "platform/gl/primitive_mesh.h"
#include "platform/render/body_renderer.h"
#include "platform/render/camera.h"

namespace bf {

namespace {

// What every shape carries (the rows of its placement, its normals' matrix, its colour and a
// value of its own: lit or not, or a shell's width), after the mesh's position.
constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iValue;
)";

// Shapes of flat faces (boxes, planes, quads) have one normal a face, so their light is worked
// out once a vertex and handed on unchanged: the same light, and a large ground costs a
// software renderer much less per pixel. Round shapes are lit per pixel.
constexpr const char* kVertex = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
#ifdef FACETED
flat out float vLight;
#else
out vec3 vNormal;
flat out float vLit;
#endif
out vec2 vUv;
flat out vec4 vColor;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  // Normalised here rather than per pixel: the primitives are fine enough that the
  // interpolated normals stay within a fraction of a percent of unit length.
  vec3 normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
#ifdef FACETED
  vLight = mix(1.0, 0.5 + 0.6 * max(dot(normal, -uLightDirection), 0.0), iValue);
#else
  vNormal = normal;
  vLit = iValue;
#endif
  vUv = aUv;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

// Pictures are optional: without one the shader never samples and never discards, which
// keeps the early depth test (and a software renderer's time) for the plain shapes. Full
// precision throughout: software renderers emulate the lower one at a cost.
constexpr const char* kFragment = R"(
precision highp float;
#ifdef FACETED
flat in float vLight;
#else
in vec3 vNormal;
flat in float vLit;
#endif
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform float uCutout;
out vec4 outColor;
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
  // Textures are premultiplied; lighting wants the plain colour back.
  base *= vec4(texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0), texel.a);
  if (base.a < uCutout) discard;
#endif
#ifdef FACETED
  float light = vLight;
#else
  float diffuse = max(dot(vNormal, -uLightDirection), 0.0);
  float light = mix(1.0, 0.5 + 0.6 * diffuse, vLit);
#endif
  outColor = vec4(base.rgb * light * base.a, base.a);
}
)";

// The shell: the shape pushed out on screen along its outward direction, a constant width in
// canvas units (the instance's value). The direction comes from the vertex's position
// rather than its normal, so a box's shell stays closed at its edges.
constexpr const char* kOutlineVertex = R"(
uniform mat4 uViewProjection;
flat out vec4 vColor;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec4 clip = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  vec3 outward = mat3(iNormal0, iNormal1, iNormal2) * normalize(aPosition + vec3(1e-5));
  vec2 screen = (uViewProjection * vec4(outward, 0.0)).xy * vec2(1080.0, 1920.0);
  float len = length(screen);
  vec2 dir = len > 1e-6 ? screen / len : vec2(0.0);
  clip.xy += dir * iValue * 2.0 / vec2(1080.0, 1920.0) * clip.w;
  vColor = iColor;
  gl_Position = clip;
}
)";

constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// Down, forward and a little to the side, as a sun over the camera's shoulder.
const Vec3 kLightDirection = glm::normalize(Vec3(0.35f, -0.8f, 0.45f));

// The meshes of flat faces come first, then the round ones at each fineness.
constexpr Primitive kFlatPrimitives[] = {Primitive::Box, Primitive::Plane, Primitive::Quad};
constexpr int kFacetedMeshes = 3;
constexpr Primitive kRoundPrimitives[] = {Primitive::Sphere, Primitive::Capsule,
                                          Primitive::Cylinder};

// A shape whose bounding sphere looks larger than this share of the viewport's height is drawn
// after the small ones.
constexpr float kLargeShare = 0.25f;
// How far the outline of a round shape that nests with others may stray, in pixels.
constexpr float kNestedLeewayPixels = 0.25f;

// The radius of the sphere round a unit primitive.
float BoundRadius(Primitive primitive) {
  switch (primitive) {
    case Primitive::Sphere:
      return 0.5f;
    case Primitive::Plane:
    case Primitive::Quad:
      return 0.7072f;
    default:
      return 0.8661f;
  }
}

bool IsSolid(Primitive primitive) {
  return primitive != Primitive::Plane && primitive != Primitive::Quad;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (MeshBuffers& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  glDeleteBuffers(1, &instanceBuffer_);
}

SceneRenderer::Shading* SceneRenderer::ShadingFor(int variant, std::string& error) {
  std::unique_ptr<Shading>& slot = shadings_[static_cast<size_t>(variant)];
  if (slot) return slot.get();
  auto shading = std::make_unique<Shading>();
  bool built = false;
  if (variant == kShell) {
    std::string vertex = std::string("#version 300 es\n") + kInstanceInputs + kOutlineVertex;
    built = shading->program.Build(vertex.c_str(), kOutlineFragment, error);
  } else {
    std::string defines = std::string("#version 300 es\n") +
                          (variant & kTextured ? "#define TEXTURED\n" : "") +
                          (variant & kFaceted ? "#define FACETED\n" : "");
    std::string vertex = defines + kInstanceInputs + kVertex, fragment = defines + kFragment;
    built = shading->program.Build(vertex.c_str(), fragment.c_str(), error);
  }
  if (!built) return nullptr;
  shading->viewProjection = shading->program.Uniform("uViewProjection");
  shading->cutout = shading->program.Uniform("uCutout");
  glUseProgram(shading->program.Id());
  glUniform3fv(shading->program.Uniform("uLightDirection"), 1, &kLightDirection[0]);
  slot = std::move(shading);
  return slot.get();
}

int SceneRenderer::MeshIndex(Primitive primitive, int segments) const {
  for (int i = 0; i < 3; ++i)
    if (kFlatPrimitives[i] == primitive) return i;
  int round = 0;
  while (kRoundPrimitives[round] != primitive)
    ++round;
  int fineness = 0;
  while (kRoundSegments[static_cast<size_t>(fineness)] != segments)
    ++fineness;
  return 3 + round * static_cast<int>(kRoundSegments.size()) + fineness;
}

void SceneRenderer::Init() {
  glGenBuffers(1, &instanceBuffer_);
  std::vector<Mesh> meshes;
  for (Primitive p : kFlatPrimitives)
    meshes.push_back(BuildPrimitiveMesh(p));
  for (Primitive p : kRoundPrimitives)
    for (int segments : kRoundSegments)
      meshes.push_back(BuildPrimitiveMesh(p, segments));
  meshes_.resize(meshes.size());
  for (size_t i = 0; i < meshes.size(); ++i) {
    const Mesh& mesh = meshes[i];
    MeshBuffers& b = meshes_[i];
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The instance's values advance once per shape; where they start is set for each draw.
    for (GLuint a = 3; a <= 10; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
  }
  glBindVertexArray(0);
  for (auto* items : {&opaque_, &large_, &shells_, &outlined_, &transparent_})
    items->reserve(1024);
  instances_.reserve(4096);
  draws_.reserve(256);
  shownInstances_.reserve(4096);
  shownDraws_.reserve(256);
}

namespace {
// How thick a round primitive placed by this matrix is: its widest, or its widest across its
// axis for one turned about y.
float Girth(Primitive primitive, const glm::mat3& linear) {
  return primitive == Primitive::Sphere
             ? std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])})
             : std::max(glm::length(linear[0]), glm::length(linear[2]));
}
}  // namespace

float SceneRenderer::GirthOf(const BodyPart& part) {
  return Girth(part.primitive, glm::mat3(glm::scale(Mat4(1.0f), part.size)));
}

int SceneRenderer::SegmentsOf(Primitive primitive, const Mat4& model, float leeway) const {
  float girth = Girth(primitive, glm::mat3(model));
  // At its nearest side: a limb pointing at the camera has its end nearer still, but its
  // outline there is its girth all the same.
  float nearest = std::max((view_ * model[3]).z - 0.5f * girth, 1e-3f);
  return SegmentsFor(0.5f * girth * pixelsPerUnit_ / nearest, leeway);
}

void SceneRenderer::QueueBody(const BodyRenderer& body, GlTextureStore& textures) {
  parts_.clear();
  Mat4 model;
  for (const BodyPart& part : body.parts)
    if (body.PartToWorld(part, model)) parts_.push_back({&part, model, GirthOf(part), 0});
  // Round shapes of about one size on one bone move together and may nest (hair on a head,
  // a hand at the end of its arm): they are made alike, as finely as the largest of them needs
  // and then some, so that where they meet stays where it is.
  auto nest = [](const PlacedPart& a, const PlacedPart& b) {
    return IsRound(b.part->primitive) && b.part->bone.Get() == a.part->bone.Get() &&
           b.girth <= 2 * a.girth && a.girth <= 2 * b.girth;
  };
  for (PlacedPart& placed : parts_) {
    if (!IsRound(placed.part->primitive)) continue;
    int together = 0, segments = kRoundSegments.front();
    for (const PlacedPart& other : parts_)
      if (nest(placed, other)) {
        ++together;
        segments =
            std::max(segments, SegmentsOf(other.part->primitive, other.model, kNestedLeewayPixels));
      }
    placed.segments = together > 1 ? segments : SegmentsOf(placed.part->primitive, placed.model);
  }
  for (const PlacedPart& placed : parts_)
    Queue(body.material, placed.part->primitive, placed.model, placed.part->color, textures,
          placed.segments);
}

void SceneRenderer::Queue(const Material& material, Primitive primitive, const Mat4& model,
                          Color tint, GlTextureStore& textures, int segments) {
  glm::mat3 linear(model);
  float determinant = glm::determinant(linear);
  // Something scaled to nothing shows nothing (and has no normal matrix).
  if (std::abs(determinant) < 1e-12f) return;
  Vec3 center(model[3]);
  float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  float radius = BoundRadius(primitive) * scale;
  for (const Vec4& plane : planes_)
    if (glm::dot(Vec3(plane), center) + plane.w < -radius) return;
  float depth = (view_ * Vec4(center, 1.0f)).z;
  float nearest = std::max(depth - radius, 1e-3f);
  int mesh = 0;
  if (IsRound(primitive))
    mesh = MeshIndex(primitive, segments > 0 ? segments : SegmentsOf(primitive, model));
  else
    mesh = MeshIndex(primitive, 0);
  Item item{};
  item.textured = material.mainTexture != nullptr;
  item.texture = item.textured ? textures.Get(material.mainTexture) : 0;
  item.mesh = mesh;
  item.culled = IsSolid(primitive);
  item.mirrored = determinant < 0;
  item.depth = depth;
  for (int r = 0; r < 3; ++r)
    item.instance.rows[r] = Vec4(model[0][r], model[1][r], model[2][r], model[3][r]);
  glm::mat3 normals = glm::transpose(glm::inverse(linear));
  for (int c = 0; c < 3; ++c)
    item.instance.normals[c] = normals[c];
  const Color& m = material.color;
  item.instance.color = {m.r * tint.r, m.g * tint.g, m.b * tint.b, m.a * tint.a};
  item.instance.lit = material.shader == "unlit" ? 0.0f : 1.0f;
  bool outline = material.shader == "outline";
  if (outline) {
    Item shell = item;
    shell.pass = Pass::Shell;
    shell.textured = false;
    shell.texture = 0;
    shell.culled = false;
    shell.instance.color = material.GetColor("_OutlineColorVertex", {0, 0, 0, 1});
    shell.instance.lit = material.GetFloat("_OutlineWidth") * kOutlinePixels;
    shells_.push_back(shell);
  }
  if (item.instance.color.a < 1) {
    // Both faces of a see-through solid show, as they always have (a shadow's disc is as dark
    // as its two faces make it).
    item.pass = Pass::Transparent;
    item.culled = false;
    transparent_.push_back(item);
  } else if (outline) {
    item.pass = Pass::Outlined;
    outlined_.push_back(item);
  } else if (radius * pixelsPerUnit_ / nearest > kLargeShare * viewportHeight_) {
    item.pass = Pass::Large;
    large_.push_back(item);
  } else {
    item.pass = Pass::Opaque;
    opaque_.push_back(item);
  }
}

void SceneRenderer::Group(std::vector<Item>& items, bool keepOrder) {
  auto key = [](const Item& i) {
    return std::tie(i.textured, i.texture, i.mesh, i.culled, i.mirrored);
  };
  if (!keepOrder)
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      return key(a) != key(b) ? key(a) < key(b) : a.depth < b.depth;
    });
  for (const Item& item : items) {
    auto first = static_cast<GLint>(instances_.size());
    instances_.push_back(item.instance);
    if (!draws_.empty()) {
      Draw& last = draws_.back();
      if (last.pass == item.pass && last.textured == item.textured &&
          last.texture == item.texture && last.mesh == item.mesh && last.culled == item.culled &&
          last.mirrored == item.mirrored && last.first + last.count == first) {
        ++last.count;
        continue;
      }
    }
    draws_.push_back(
        {item.pass, item.textured, item.texture, item.mesh, item.culled, item.mirrored, first, 1});
  }
}

void SceneRenderer::Prepare(const Engine& engine, const Camera& camera, GlTextureStore& textures,
                            int viewportHeight) {
  view_ = camera.ViewMatrix();
  Mat4 projection = camera.ProjectionMatrix();
  viewProjection_ = projection * view_;
  // The view's six planes, pointing inwards, from the rows of the matrix.
  Mat4 t = glm::transpose(viewProjection_);
  for (int i = 0; i < 3; ++i) {
    planes_[2 * i] = t[3] + t[i];
    planes_[2 * i + 1] = t[3] - t[i];
  }
  for (Vec4& plane : planes_)
    plane /= glm::length(Vec3(plane));
  viewportHeight_ = static_cast<float>(viewportHeight);
  pixelsPerUnit_ = projection[1][1] * viewportHeight_ * 0.5f;
  for (auto* items : {&opaque_, &large_, &shells_, &outlined_, &transparent_})
    items->clear();
  instances_.clear();
  draws_.clear();
  engine.ForEachByType<Renderer>([&](const Renderer& r) {
    if (!r.enabled) return;
    if (auto* body = r.As<BodyRenderer>())
      QueueBody(*body, textures);
    else
      Queue(r.material, r.primitive, r.GetTransform().LocalToWorld(), Color{}, textures, 0);
  });
  Group(opaque_, false);
  // The large ones nearest first, each where its depth puts it; transparent ones farthest
  // first, so they blend in order; shells in the order they were made, as they overlap
  // without a depth of their own.
  auto nearer = [](const Item& a, const Item& b) { return a.depth < b.depth; };
  std::sort(large_.begin(), large_.end(), nearer);
  Group(large_, true);
  Group(shells_, true);
  Group(outlined_, false);
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
  Group(transparent_, true);
}

bool SceneRenderer::SameAsShown() const {
  return viewProjection_ == shownViewProjection_ && instances_ == shownInstances_ &&
         draws_ == shownDraws_;
}

void SceneRenderer::MarkShown() {
  shownViewProjection_ = viewProjection_;
  shownInstances_ = instances_;
  shownDraws_ = draws_;
}

void SceneRenderer::Bind(const Draw& draw) {
  glBindVertexArray(meshes_[static_cast<size_t>(draw.mesh)].vao);
  auto stride = static_cast<GLsizei>(sizeof(Instance));
  size_t base = static_cast<size_t>(draw.first) * sizeof(Instance);
  auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (GLuint r = 0; r < 3; ++r)
    glVertexAttribPointer(3 + r, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, rows) + r * sizeof(Vec4)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normals) + c * sizeof(Vec3)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, lit)));
  if (draw.culled) {
    glEnable(GL_CULL_FACE);
    // A mirrored shape turns its triangles round.
    glFrontFace(draw.mirrored ? GL_CW : GL_CCW);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

bool SceneRenderer::Submit(std::string& error) {
  if (draws_.empty()) return true;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  UploadToBoundArrayBuffer(instances_.data(),
                           static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                           instanceBytes_);
  ++submitted_;

  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  const Shading* used = nullptr;
  GLuint bound = 0;
  bool ok = true;
  Pass pass = Pass::Opaque;
  for (const Draw& d : draws_) {
    if (d.pass != pass) {
      pass = d.pass;
      // The shells leave no depth, so the shapes they outline cover them wherever the figure
      // is: what shows is a rim around its silhouette.
      glDepthMask(pass == Pass::Shell || pass == Pass::Transparent ? GL_FALSE : GL_TRUE);
      if (pass == Pass::Transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    int variant = d.pass == Pass::Shell
                      ? kShell
                      : (d.textured ? kTextured : 0) | (d.mesh < kFacetedMeshes ? kFaceted : 0);
    Shading* shading = ShadingFor(variant, error);
    if (!shading) {
      ok = false;
      continue;
    }
    if (shading != used) {
      glUseProgram(shading->program.Id());
      used = shading;
      if (shading->submitted != submitted_) {
        shading->submitted = submitted_;
        glUniformMatrix4fv(shading->viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
      }
    }
    if (d.textured) {
      // Opaque pictures with clear parts (a hat on a quad) show only their drawn part.
      glUniform1f(shading->cutout, d.pass == Pass::Transparent ? 0.004f : 0.5f);
      if (d.texture != bound) {
        glBindTexture(GL_TEXTURE_2D, d.texture);
        bound = d.texture;
      }
    }
    Bind(d);
    const MeshBuffers& mesh = meshes_[static_cast<size_t>(d.mesh)];
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, d.count);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return ok;
}

}  // namespace bf
