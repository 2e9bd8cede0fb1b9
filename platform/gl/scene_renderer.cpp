#include "platform/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "platform/core/engine.h"
#include "platform/gl/gl_stream_upload.h"
#include "platform/gl/gl_texture_store.h"
#include "platform/gl/primitive_mesh.h"
#include "platform/gl/round_quad.h"
#include "platform/render/body_renderer.h"
#include "platform/render/camera.h"

namespace bf {

namespace {

// A shape whose bounding sphere looks larger than this share of the viewport's height is drawn
// after the small ones.
constexpr float kLargeShare = 0.25f;
// How far the outline of a round shape that nests with others may stray, in pixels.
constexpr float kNestedLeewayPixels = 0.25f;
// The widest a round quad may be on screen, in pixels: beyond it its pixels cost more than the
// mesh's triangles, and the finest mesh strays from the true outline by more than a pixel.
constexpr float kRoundQuadMostPixels = 128.0f;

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

// A part's colour: its material's times its own tint.
Color Tinted(const Color& m, Color tint) {
  return {m.r * tint.r, m.g * tint.g, m.b * tint.b, m.a * tint.a};
}

// Where the unit sphere placed by `inner` lies in the own space of the one placed by `outer`,
// when it is that one moved and scaled along its own axes (hair on a head); nothing otherwise.
std::optional<Ellipsoid> WithinAlongAxes(const Mat4& outer, const Mat4& inner) {
  if (std::abs(glm::determinant(glm::mat3(outer))) < 1e-12f) return std::nullopt;
  Mat4 within = glm::inverse(outer) * inner;
  float largest =
      std::max({std::abs(within[0][0]), std::abs(within[1][1]), std::abs(within[2][2])});
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      if (a != b && std::abs(within[a][b]) > 1e-4f * largest) return std::nullopt;
  return Ellipsoid{Vec3(within[3]), 0.5f * Vec3(within[0][0], within[1][1], within[2][2])};
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
}

void SceneRenderer::Init() {
  glGenBuffers(1, &instanceBuffer_);
  meshes_.Init();
  for (auto* items : {&rounds_, &opaque_, &large_, &shells_, &outlined_, &shadows_, &transparent_})
    items->reserve(1024);
  instances_.reserve(4096);
  placed_.reserve(64);
  parts_.reserve(64);
  draws_.reserve(256);
  shown_.Part<1>().reserve(4096);
  shown_.Part<2>().reserve(256);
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
  body.PartsToWorld(placed_);
  parts_.clear();
  for (const PlacedBodyPart& placed : placed_)
    parts_.push_back({placed.part, placed.model, GirthOf(*placed.part), 0, -1, -1, {}});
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
  // Two spheres that nest (hair on a head) go in one quad when one is the other moved and
  // scaled along its own axes: a pixel finds both and shows the nearer, as the depth test did.
  for (size_t i = 0; i < parts_.size(); ++i) {
    PlacedPart& outer = parts_[i];
    if (outer.part->primitive != Primitive::Sphere || outer.nestedIn >= 0 || outer.holds >= 0)
      continue;
    for (size_t j = i + 1; j < parts_.size(); ++j) {
      PlacedPart& inner = parts_[j];
      if (inner.part->primitive != Primitive::Sphere || inner.nestedIn >= 0 || inner.holds >= 0 ||
          !nest(outer, inner))
        continue;
      std::optional<Ellipsoid> within = WithinAlongAxes(outer.model, inner.model);
      if (!within) continue;
      inner.inOuter = *within;
      inner.nestedIn = static_cast<int>(i);
      outer.holds = static_cast<int>(j);
      break;
    }
  }
  for (const PlacedPart& placed : parts_) {
    if (placed.nestedIn >= 0) continue;
    NestedSphere nested{};
    if (placed.holds >= 0) {
      const PlacedPart& inner = parts_[static_cast<size_t>(placed.holds)];
      nested = {inner.model, inner.inOuter, inner.part->color};
    }
    Queue(body.material, placed.part->primitive, placed.model, placed.part->color, textures,
          placed.segments, true, placed.holds >= 0 ? &nested : nullptr);
  }
}

void SceneRenderer::Queue(const Material& material, Primitive primitive, const Mat4& model,
                          Color tint, GlTextureStore& textures, int segments, bool bodyPart,
                          const NestedSphere* nested) {
  glm::mat3 linear(model);
  float determinant = glm::determinant(linear);
  // Something scaled to nothing shows nothing (and has no normal matrix).
  if (std::abs(determinant) < 1e-12f) return;
  Vec3 center(model[3]);
  float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  float radius = BoundRadius(primitive) * scale;
  Color innerColor;
  if (nested) {
    // The bound takes in the nested sphere too, which may reach beyond this one.
    const Ellipsoid& inner = nested->inOwn;
    float reach =
        std::max({std::abs(inner.radii.x), std::abs(inner.radii.y), std::abs(inner.radii.z)}) +
        glm::length(inner.middle);
    radius = std::max(radius, reach * scale);
    innerColor = Tinted(material.color, nested->tint);
  }
  for (const Vec4& plane : planes_)
    if (glm::dot(Vec3(plane), center) + plane.w < -radius) return;
  float depth = (view_ * Vec4(center, 1.0f)).z;
  float nearest = std::max(depth - radius, 1e-3f);
  int fineness = 0;
  if (IsRound(primitive)) fineness = segments > 0 ? segments : SegmentsOf(primitive, model);
  int mesh = meshes_.Index(primitive, fineness);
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
  item.instance.color = Tinted(material.color, tint);
  item.instance.lit = material.shader == "unlit" ? 0.0f : 1.0f;
  if (primitive == Primitive::Cylinder && material.shader == "shadow") {
    // A shadow was a flat see-through cylinder whose two faces both darkened the ground: its
    // top face alone, seen from above, darkens it as much at 1 − (1 − a)², and costs none of the
    // sides. The face is drawn as the square that holds it, its disc cut out per pixel: two
    // triangles rather than a fan of thin ones, each of which the rasteriser starts again
    // round the middle. Shadows lie under everything else that is see-through, and dark layers
    // blend alike in any order: they go in one draw before the rest.
    item.pass = Pass::Shadow;
    item.mesh = SceneMeshes::DiscSquareIndex();
    item.culled = true;
    item.instance.lit = 0;
    float clear = 1 - item.instance.color.a;
    item.instance.color.a = 1 - clear * clear;
    shadows_.push_back(item);
    return;
  }
  bool outline = material.shader == "outline";
  // Outlined, textured and see-through parts keep their meshes: the shell, the picture and
  // both faces need them. So do parts near the eye or the view's far end, or large on screen,
  // and cylinders other than a figure's: pictures are laid on their flat ends (a cookie's
  // print, a candy's face), which only the mesh's own triangles meet to the bit in depth.
  bool asQuad = primitive == Primitive::Cylinder ? bodyPart : IsRound(primitive);
  Vec2 viewport(viewportWidth_, viewportHeight_);
  RoundQuad quad;
  if (roundQuads_ && asQuad && !outline && !item.textured && item.instance.color.a >= 1 &&
      (!nested || innerColor.a >= 1) && nearest > nearClip_ && depth + radius < farClip_ &&
      RoundQuadOnScreen(primitive, viewProjection_ * model, viewport, quad,
                        nested ? &nested->inOwn : nullptr)) {
    Vec2 half = 0.5f * viewport;
    float pixels = 2 * std::max(glm::length(quad.along * half), glm::length(quad.across * half));
    if (pixels <= kRoundQuadMostPixels) {
      // A hair's breadth more, so that rounding never leaves the outline's last pixel out.
      auto widened = [](Vec2 side) {
        float length = glm::length(side);
        return length > 0 ? side * (1 + 1e-4f / length) : side;
      };
      item.instance.quad = Vec4(quad.middle, widened(quad.along));
      item.instance.across = widened(quad.across);
      item.pass = Pass::Round;
      item.mesh = meshes_.RoundQuadIndex(primitive);
      if (nested) {
        item.instance.nestedMiddle = nested->inOwn.middle;
        item.instance.nestedSize = 2.0f * nested->inOwn.radii;
        item.instance.nestedColor = innerColor;
        item.mesh = SceneMeshes::NestedQuadIndex();
      }
      item.culled = false;
      item.mirrored = false;
      rounds_.push_back(item);
      return;
    }
  }
  // Not as one quad: the nested sphere is drawn as it would be alone.
  if (nested)
    Queue(material, Primitive::Sphere, nested->model, nested->tint, textures, segments, bodyPart);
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
  viewportWidth_ = viewportHeight_ * projection[1][1] / projection[0][0];
  inverseViewProjection_ = glm::inverse(viewProjection_);
  eye_ = Vec3(glm::inverse(view_)[3]);
  nearClip_ = camera.nearClip;
  farClip_ = camera.farClip;
  pixelsPerUnit_ = projection[1][1] * viewportHeight_ * 0.5f;
  for (auto* items : {&rounds_, &opaque_, &large_, &shells_, &outlined_, &shadows_, &transparent_})
    items->clear();
  instances_.clear();
  draws_.clear();
  engine.ForEachByType<Renderer>([&](const Renderer& r) {
    if (!r.enabled) return;
    if (auto* body = r.As<BodyRenderer>())
      QueueBody(*body, textures);
    else
      Queue(r.material, r.primitive, r.GetTransform().LocalToWorld(), Color{}, textures, 0, false);
  });
  Group(rounds_, false);
  Group(opaque_, false);
  // The large ones nearest first, each where its depth puts it; transparent ones farthest
  // first, so they blend in order; shells in the order they were made, as they overlap
  // without a depth of their own.
  auto nearer = [](const Item& a, const Item& b) { return a.depth < b.depth; };
  std::sort(large_.begin(), large_.end(), nearer);
  Group(large_, true);
  Group(shells_, true);
  Group(outlined_, false);
  Group(shadows_, true);
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
  Group(transparent_, true);
}

void SceneRenderer::Bind(const Draw& draw) {
  glBindVertexArray(meshes_.VertexArray(draw.mesh));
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
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, quad)));
  glVertexAttribPointer(12, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, across)));
  glVertexAttribPointer(13, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, nestedMiddle)));
  glVertexAttribPointer(14, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, nestedSize)));
  glVertexAttribPointer(15, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, nestedColor)));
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
  const SceneShaders::Shading* used = nullptr;
  GLuint bound = 0;
  bool ok = true;
  Pass pass = Pass::Opaque;
  for (const Draw& d : draws_) {
    if (d.pass != pass) {
      pass = d.pass;
      // The shells leave no depth, so the shapes they outline cover them wherever the figure
      // is: what shows is a rim around its silhouette.
      bool blended = pass == Pass::Shadow || pass == Pass::Transparent;
      glDepthMask(pass == Pass::Shell || blended ? GL_FALSE : GL_TRUE);
      if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    int variant = (d.textured ? SceneShaders::kTextured : 0) |
                  (SceneMeshes::Faceted(d.mesh) ? SceneShaders::kFaceted : 0);
    if (int round = SceneMeshes::RoundQuadOf(d.mesh); round >= 0)
      variant = SceneShaders::kRoundQuad + round;
    if (d.pass == Pass::Shell) variant = SceneShaders::kShell;
    if (d.pass == Pass::Shadow) variant = SceneShaders::kShadow;
    SceneShaders::Shading* shading = shaders_.Get(variant, error);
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
        glUniformMatrix4fv(shading->inverseViewProjection, 1, GL_FALSE,
                           &inverseViewProjection_[0][0]);
        glUniform3fv(shading->eye, 1, &eye_[0]);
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
    glDrawElementsInstanced(GL_TRIANGLES, meshes_.IndexCount(d.mesh), GL_UNSIGNED_SHORT, nullptr,
                            d.count);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return ok;
}

}  // namespace bf
