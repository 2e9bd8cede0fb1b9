#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/gl/primitive_mesh.h"
#include "platform/gl/round_quad.h"
#include "platform/gl/scene_meshes.h"
#include "platform/gl/scene_shaders.h"
#include "platform/gl/shown_frame.h"
#include "platform/render/body_renderer.h"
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
// thick on screen whatever the distance, so that it stands out of a crowd. A cylinder with the
// "shadow" shader is a see-through shadow on the ground, drawn as its top face alone.
//
// A software renderer pays for every triangle and every draw: shapes outside the view are
// left out, round ones are made no finer than their size on screen needs, the backs of solids
// are culled, and the shapes that draw alike go in one instanced draw, nearest first so the
// depth test spares what they hide. Large shapes (grounds, walls) come after the small ones,
// nearest first, for the same reason. A round part of one colour that is small on screen and
// wholly within the view's depth is a quad instead, whose shader finds the shape under each
// pixel (see RoundQuadOnScreen): two triangles for the hundreds of its mesh, the outline and the
// light of the true shape, the depth of each pixel written as the mesh's was. They go first,
// as their shader writes the depth and so is never spared by it.
class SceneRenderer {
 public:
  static constexpr float kOutlinePixels = 100.0f;

  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Makes the meshes; the shaders are built when first drawn with.
  void Init();
  // Works out what the camera sees, for a viewport `viewportHeight` pixels high; nothing is
  // drawn yet.
  void Prepare(const Engine& engine, const Camera& camera, GlTextureStore& textures,
               int viewportHeight);
  // Whether the prepared frame looks exactly as the one last marked shown.
  bool SameAsShown() const { return shown_.Same(viewProjection_, instances_, draws_); }
  void MarkShown() { shown_.Mark(viewProjection_, instances_, draws_); }
  // Draws what Prepare made into the current framebuffer and viewport. False with the reason
  // when a shader does not build (what needs it is left out).
  bool Submit(std::string& error);

  // Whether round parts may be drawn as quads (on unless turned off, which draws every one as
  // its mesh: the picture to compare with).
  void SetRoundQuads(bool on) { roundQuads_ = on; }

  // Shapes and draws of the last frame prepared (for the window's statistics).
  size_t ShapeCount() const { return instances_.size(); }
  size_t DrawCount() const { return draws_.size(); }

 private:
  // What every shape carries to the vertex shader: its placement (the rows of an affine
  // matrix), the matrix for its normals, its colour and whether it is lit (for a shell, its
  // width), and for a round part drawn as a quad, the quad.
  struct Instance {
    Vec4 rows[3];
    Vec3 normals[3];
    Color color;
    float lit;
    // A round quad's on screen (RoundQuadOnScreen): its middle and half its length along its
    // axis, and half its breadth across.
    Vec4 quad;
    Vec2 across;
    // A sphere's quad may hold a second ellipsoid that nests with it (its hair on a head): where
    // it lies in the sphere's own space, as the unit sphere's middle and diameter, and its colour.
    Vec3 nestedMiddle;
    Vec3 nestedSize;
    Color nestedColor;
    friend bool operator==(const Instance&, const Instance&) = default;
  };
  enum class Pass { Round, Opaque, Large, Shell, Outlined, Shadow, Transparent };
  struct Item {
    Pass pass;
    bool textured;
    GLuint texture;
    int mesh;
    bool culled;  // a solid: its backs are not drawn
    bool mirrored;
    float depth;
    Instance instance;
  };
  struct Draw {
    Pass pass;
    bool textured;
    GLuint texture;
    int mesh;
    bool culled;
    bool mirrored;
    GLint first;  // in instances_
    GLsizei count;
    friend bool operator==(const Draw&, const Draw&) = default;
  };
  // A sphere of a body that nests with the one queued (hair on its head): placed by `model`,
  // which is the other's placement moved and scaled along its own axes, so that it is `inOwn`
  // in the other's own space.
  struct NestedSphere {
    Mat4 model;
    Ellipsoid inOwn;
    Color tint;
  };
  // `segments` for a round shape, or 0 to have them worked out from its size on screen;
  // `bodyPart` for a part of a body renderer. A sphere with `nested` is drawn with it in one quad
  // where it may be, else each as it would be alone.
  void Queue(const Material& material, Primitive primitive, const Mat4& model, Color tint,
             GlTextureStore& textures, int segments, bool bodyPart,
             const NestedSphere* nested = nullptr);
  void QueueBody(const BodyRenderer& body, GlTextureStore& textures);
  int SegmentsOf(Primitive primitive, const Mat4& model, float leeway = kRoundLeewayPixels) const;
  // Sorts a pass's items into draws of alike shapes, nearest first within each.
  void Group(std::vector<Item>& items, bool keepOrder);
  void Bind(const Draw& draw);

  SceneShaders shaders_;
  uint64_t submitted_ = 0;
  SceneMeshes meshes_;
  GLuint instanceBuffer_ = 0;
  GLsizeiptr instanceBytes_ = 0;
  // What Prepare works out for this frame.
  Mat4 view_{1.0f};
  Mat4 viewProjection_{1.0f};
  Vec4 planes_[6];
  float viewportHeight_ = 1;
  float pixelsPerUnit_ = 1;  // on screen, at a distance of one unit
  Mat4 inverseViewProjection_{1.0f};
  Vec3 eye_{0.0f};
  float nearClip_ = 0, farClip_ = 0;
  float viewportWidth_ = 1;
  bool roundQuads_ = true;
  std::vector<Item> rounds_, opaque_, large_, shells_, outlined_, shadows_, transparent_;
  std::vector<Instance> instances_;
  std::vector<Draw> draws_;
  struct PlacedPart {
    const BodyPart* part;
    Mat4 model;
    float girth;   // in its bone's space
    int segments;  // for a round one; 0 until worked out
    // Two spheres drawn in one quad: the index of the one this nests in, or of the one it holds;
    // -1 for none. One that nests lies at `inOuter` in the other's own space.
    int nestedIn;
    int holds;
    Ellipsoid inOuter;
  };
  static float GirthOf(const BodyPart& part);
  std::vector<PlacedBodyPart> placed_;
  std::vector<PlacedPart> parts_;
  ShownFrame<Mat4, std::vector<Instance>, std::vector<Draw>> shown_;
};

}  // namespace bf
