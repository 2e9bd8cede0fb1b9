#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl_program.h"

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
// Texture changes are what a software renderer pays most for, so labels all draw from the
// text atlas and consecutive elements share one draw unless their sprites or stencil differ.
class UIRenderer {
 public:
  UIRenderer() = default;
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  bool Init(std::string& error);
  void Draw(Engine& engine, const Letterbox& box, GlTextureStore& textures, TextCache& text);

 private:
  // What a vertex's colour is multiplied by.
  enum class Fill { Plain, Picture, Text };
  struct Vertex {
    Vec2 position;  // canvas units
    Vec2 uv;
    Vec2 local;  // in the element's rect, for its rounded corners
    Vec2 half;
    float radius;
    float fill;
    Color color;
  };
  enum class StencilMode { Off, Test, Write, Erase };
  struct Batch {
    GLuint sprite;  // 0 while nothing in the batch needs one
    GLint first;
    GLsizei count;
    StencilMode mode;
    int comparison;  // 1 never … 8 always
    int ref;
    bool colorWrite;
  };
  struct OpenMask {
    const SceneObject* object;
    GLint first;
    GLsizei count;
    GLuint sprite;
  };

  // Renders (or finds) the text of every label to be drawn, before any vertex is made:
  // placing a new text may move the others in the atlas.
  void PrepareTexts(const std::vector<Graphic*>& graphics, const Letterbox& box, TextCache& text);
  void AddImage(const Image& image, const UIAffine& m, const Color& color, Fill fill,
                bool shapeOnly);
  void AddLabel(const Label& label, const UIAffine& m, const Color& color, const Letterbox& box,
                const TextCache& text);
  // Closes the vertices added since the last batch into one, joining the previous batch when
  // the stencil state is the same and the sprites do not clash.
  void EndBatch(GLuint sprite, StencilMode mode, int comparison, int ref, bool colorWrite);
  void CloseMask();
  void Submit(const Letterbox& box, GLuint atlas);

  GlProgram program_;
  GLint projection_ = -1;
  GLuint vao_ = 0, buffer_ = 0;
  GLsizeiptr bufferBytes_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<OpenMask> masks_;
  GLint batchStart_ = 0;
};

}  // namespace bf
