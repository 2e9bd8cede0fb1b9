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
class UIRenderer {
 public:
  UIRenderer() = default;
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  bool Init(std::string& error);
  void Draw(Engine& engine, const Letterbox& box, GlTextureStore& textures, TextCache& text);

 private:
  struct Vertex {
    Vec2 position;  // canvas units
    Vec2 uv;
    Vec2 local;  // in the element's rect, for its rounded corners
    Vec2 half;
    float radius;
    Color color;
  };
  enum class StencilMode { Off, Test, Write, Erase };
  struct Batch {
    GLuint texture;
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
    GLuint texture;
  };

  void AddImage(const Image& image, const UIAffine& m, const Color& color, bool shapeOnly);
  // Returns the text's texture (0 when there is nothing to draw).
  GLuint AddLabel(const Label& label, const UIAffine& m, const Color& color, const Letterbox& box,
                  TextCache& text);
  void AddQuad(const UIAffine& m, const Vec2& min, const Vec2& max, const Color& color);
  // Closes the vertices added since the last batch into one, joining the previous batch when
  // only the vertices differ.
  void EndBatch(GLuint texture, StencilMode mode, int comparison, int ref, bool colorWrite);
  void CloseMask();
  // `white` is the texture of plain colour, which the shader need not sample.
  void Submit(const Letterbox& box, GLuint white);

  GlProgram program_;
  GLint projection_ = -1, textured_ = -1;
  GLuint vao_ = 0, buffer_ = 0;
  GLsizeiptr bufferBytes_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<OpenMask> masks_;
  GLint batchStart_ = 0;
};

}  // namespace bf
