#pragma once

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/shown_frame.h"

namespace bf {

class Engine;
class Graphic;
class GlTextureStore;
class Image;
class Label;
class Letterbox;
class SceneObject;
class TextCache;
struct UIAffine;

// Draws the canvases over the scene in the UI system's draw order: images (colour, sprite,
// rounded corners, fills) and labels, through the full 2D transform of each element, with
// the looks of pressed and disabled buttons. A Mask's graphic writes the stencil; the
// graphics below it draw where their material's "_StencilComp" comparison passes (inside
// the mask by default), and leaving the mask's subtree takes its shape back out.
//
// A software renderer pays for every instruction on every pixel, and for every change of
// texture: each draw uses the shader that does only what its pixels need (a plain colour, a
// picture or text; rounded corners only on the corner squares of a rounded rect; clear pixels
// thrown away only where a mask is written), labels all draw from the text atlas, and
// consecutive pieces that need the same share one draw. Only the first frame draws with one
// shared shader instead (see Submit).
class UIRenderer {
 public:
  UIRenderer() = default;
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  bool Init(std::string& error);
  // Works out the frame's vertices and draws; nothing is drawn yet.
  void Prepare(Engine& engine, const Letterbox& box, GlTextureStore& textures, TextCache& text);
  // Whether the prepared frame looks exactly as the one last marked shown.
  bool SameAsShown() const { return shown_.Same(vertices_, batches_, atlasVersion_); }
  void MarkShown() { shown_.Mark(vertices_, batches_, atlasVersion_); }
  // Draws what Prepare made over the current framebuffer. False with the reason when a shader
  // variant does not build.
  bool Submit(const Letterbox& box, GLuint atlas, std::string& error);
  // How many of the last Submit's draws the shared shader made.
  int SharedDraws() const { return sharedDraws_; }
  // How many shader variants have been built so far, the shared one included.
  int VariantsBuilt() const {
    return static_cast<int>(std::count_if(shaders_.begin(), shaders_.end(),
                                          [](const auto& shader) { return shader != nullptr; }));
  }

 private:
  struct Vertex {
    Vec2 position;  // canvas units
    Vec2 uv;
    Vec2 local;  // in the element's rect, for its rounded corners
    Vec2 half;
    float radius;
    Color color;
    friend bool operator==(const Vertex&, const Vertex&) = default;
  };
  // What a draw's shader does: bit 0-1 the fill (plain, picture, text), bit 2 rounded corners,
  // bit 3 clear pixels discarded (so a mask takes the shape that is seen). A text's vertices
  // carry the part of the atlas it may read in `local` (its least corner) and `half` (its
  // greatest), and its rim's reach in texels in `radius` (0 without a rim): light and dark text
  // share one shader, so the first frame links no more programs than before.
  enum Fill : int { kPlain = 0, kPicture = 1, kText = 2 };
  static constexpr int kRounded = 4;
  static constexpr int kCut = 8;
  static constexpr int kVariants = 16;
  // The variant that draws any fill, with or without rounded corners, told which by its
  // uniforms: what the first frame draws with.
  static constexpr int kShared = kVariants;
  struct Shader {
    GlProgram program;
    GLint texel = -1;               // the atlas's texel size, for a text's rim
    GLint fill = -1, rounded = -1;  // the shared variant's
  };
  enum class StencilMode { Off, Test, Write, Erase };
  struct Batch {
    int variant;
    GLuint sprite;  // 0 unless the variant draws a picture
    GLint first;
    GLsizei count;
    StencilMode mode;
    int comparison;  // 1 never … 8 always
    int ref;
    bool colorWrite;
    friend bool operator==(const Batch&, const Batch&) = default;
  };
  // What the next vertices are drawn with.
  struct DrawState {
    StencilMode mode;
    int comparison;
    int ref;
    bool colorWrite;
  };
  struct OpenMask {
    const SceneObject* object;
    size_t firstBatch;
    size_t endBatch;
  };

  // Renders (or finds) the text of every label to be drawn, before any vertex is made:
  // placing a new text may move the others in the atlas.
  void PrepareTexts(const std::vector<Graphic*>& graphics, const Letterbox& box, TextCache& text);
  void AddImage(const Image& image, const UIAffine& m, const Color& color, GLuint sprite,
                bool shapeOnly, const DrawState& state);
  void AddLabel(const Label& label, const UIAffine& m, const Color& color, const Letterbox& box,
                const TextCache& text, const DrawState& state);
  // A rect of the element's own space, [min, max], in two triangles.
  void AddRect(const UIAffine& m, const Vec2& min, const Vec2& max, const Vec2& half, float radius,
               const Color& color);
  // Closes the vertices added since the last batch into one drawn with `variant`, joining
  // the previous batch when it draws the same way.
  void EndBatch(int variant, GLuint sprite, const DrawState& state);
  void CloseMask();
  const Shader* ShaderFor(int variant, std::string& error);

  std::array<std::unique_ptr<Shader>, kVariants + 1> shaders_;
  bool submitted_ = false;
  int sharedDrawing_ = -1;  // the variant the shared shader's uniforms are set for
  int sharedDraws_ = 0;
  GLuint vao_ = 0, buffer_ = 0;
  GLsizeiptr bufferBytes_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<OpenMask> masks_;
  GLint batchStart_ = 0;
  int64_t atlasVersion_ = 0;
  glm::ivec2 atlasSize_{1, 1};
  ShownFrame<std::vector<Vertex>, std::vector<Batch>, int64_t> shown_;
};

}  // namespace bf
