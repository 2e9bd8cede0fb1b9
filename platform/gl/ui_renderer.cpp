#include "platform/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/gl/fill_geometry.h"
#include "platform/gl/gl_stream_upload.h"
#include "platform/gl/gl_texture_store.h"
#include "platform/gl/letterbox.h"
#include "platform/gl/text_cache.h"
#include "platform/gl/text_fit.h"
#include "platform/gl/ui_transform.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace bf {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in float aRadius;
layout(location = 5) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out float vRadius;
flat out vec4 vColor;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vHalf = aHalf;
  vRadius = aRadius;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Rects may span the whole canvas, so the corner distances need full precision. What is the
// same over an element is not interpolated. A variant built for one kind of draw has its
// IS_ words defined as constants, and the compiler keeps only the part it needs; the shared
// variant (SHARED) draws every kind, told which by uniforms.
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalf;
flat in float vRadius;
flat in vec4 vColor;
uniform sampler2D uPicture;
uniform vec2 uTexel;
out vec4 outColor;
#ifdef SHARED
uniform int uFill;
uniform bool uRounded;
uniform sampler2D uAtlas;
#define IS_PICTURE (uFill == 1)
#define IS_TEXT (uFill == 2)
#define IS_ROUNDED uRounded
#define ATLAS uAtlas
#else
#define ATLAS uPicture
#endif
#define RIM_OPACITY 0.8
// A pixel's centre exactly on a quad's edge is drawn on its least side only, as the rasteriser
// does; the small shift keeps rounding in the interpolated uv from deciding it.
float Ink(vec2 uv) {
  vec2 shift = uTexel * (1.0 / 512.0);
  bool inside = all(greaterThanEqual(uv, vLocal - shift)) && all(lessThan(uv, vHalf - shift));
  return inside ? texture(ATLAS, uv).r : 0.0;
}
void main() {
  vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
  if (IS_PICTURE) {
    color *= texture(uPicture, vUv);
  } else if (IS_TEXT) {
    float fill = Ink(vUv);
    float through = 1.0 - color.a * fill;
    // Light text over its dark rim in one go (vRadius, its reach, is 0 for text without one):
    // the glyphs again a little off along the four diagonals, each a black layer under the
    // fill, as if each were a quad of its own. Where the fill is solid no rim shows through it.
    if (vRadius > 0.0 && through > 0.0) {
      vec2 off = vRadius * uTexel;
      float rim = RIM_OPACITY * vColor.a;
      through *= 1.0 - rim * Ink(vUv - off);
      through *= 1.0 - rim * Ink(vUv - vec2(-off.x, off.y));
      through *= 1.0 - rim * Ink(vUv - vec2(off.x, -off.y));
      through *= 1.0 - rim * Ink(vUv + off);
    }
    color = vec4(color.rgb * fill, 1.0 - through);
  }
  if (IS_ROUNDED) {
    vec2 q = abs(vLocal) - vHalf + vec2(vRadius);
    if (q.x > 0.0 && q.y > 0.0) {
      float d = length(q) - vRadius;
      float pixel = max(length(fwidth(vLocal)) * 0.7071, 1e-4);
      color *= clamp(0.5 - d / pixel, 0.0, 1.0);
    }
  }
#ifdef CUT
  // Clear fragments write no stencil, so a mask takes the shape that is seen.
  if (color.a < 0.004) discard;
#endif
  outColor = color;
}
)";

constexpr GLenum kComparisons[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// The texture units the pictures and the text atlas stay bound to.
constexpr GLint kPictureUnit = 0;
constexpr GLint kAtlasUnit = 1;

bool IsWithin(const SceneObject* object, const SceneObject* ancestor) {
  for (const SceneObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Pressed buttons darken; buttons that cannot be pressed grey out, their labels with them.
Color LookOf(const Graphic& graphic) {
  Color c = graphic.color;
  Button* button = UISystem::ControlOf(const_cast<Graphic*>(&graphic));
  if (!button) return c;
  if (!button->interactable) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto toward = [grey](float v) { return (v + (grey - v) * 0.7f) * 0.8f; };
    return {toward(c.r), toward(c.g), toward(c.b), c.a};
  }
  if (button->IsPressed()) return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
  return c;
}

// The rim of light text: its width for the font size (canvas units, never under the least),
// and how far it reaches along each axis: the glyphs are drawn again off along the diagonals
// (the text shader's RIM_OPACITY says how dark), which together close round every stroke
// at half the cost of eight ways.
constexpr float kOutlinePerSize = 0.055f;
constexpr float kLeastOutline = 2.0f;
constexpr float kDiagonal = 0.7071f;

// Text light enough to vanish over a light background.
bool NeedsOutline(const Color& c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.5f;
}

int PixelSize(const Label& label, const Letterbox& box) {
  return static_cast<int>(std::lround(label.fontSize * box.Scale()));
}

// The width a label's text must fit in, in pixels (0: no limit without a rect).
int MaxWidth(const Label& label, const Letterbox& box) {
  const UIRect* rect = label.Object().Get<UIRect>();
  return rect ? std::max(1, static_cast<int>(rect->size.x * box.Scale())) : 0;
}

}  // namespace

UIRenderer::~UIRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

bool UIRenderer::Init(std::string& error) {
  // The first frame draws with the shared variant; the others are built when first needed.
  if (!ShaderFor(kShared, error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attribute = [stride](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 2, offsetof(Vertex, local));
  attribute(3, 2, offsetof(Vertex, half));
  attribute(4, 1, offsetof(Vertex, radius));
  attribute(5, 4, offsetof(Vertex, color));
  glBindVertexArray(0);
  vertices_.reserve(8192);
  batches_.reserve(256);
  masks_.reserve(8);
  shown_.Part<0>().reserve(8192);
  shown_.Part<1>().reserve(256);
  return true;
}

const UIRenderer::Shader* UIRenderer::ShaderFor(int variant, std::string& error) {
  std::unique_ptr<Shader>& slot = shaders_[static_cast<size_t>(variant)];
  if (slot) return slot.get();
  std::string fragment = "#version 300 es\n";
  if (variant == kShared) {
    fragment += "#define SHARED\n";
  } else {
    auto say = [&fragment](const char* word, bool on) {
      fragment += std::string("#define ") + word + (on ? " true\n" : " false\n");
    };
    say("IS_PICTURE", (variant & 3) == kPicture);
    say("IS_TEXT", (variant & 3) == kText);
    say("IS_ROUNDED", (variant & kRounded) != 0);
    if (variant & kCut) fragment += "#define CUT\n";
  }
  fragment += kFragment;
  auto shader = std::make_unique<Shader>();
  if (!shader->program.Build(kVertex, fragment.c_str(), error)) return nullptr;
  glUseProgram(shader->program.Id());
  Mat4 projection = glm::ortho(0.0f, kScreenWidth, kScreenHeight, 0.0f, -1.0f, 1.0f);
  glUniformMatrix4fv(shader->program.Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
  glUniform1i(shader->program.Uniform("uPicture"),
              (variant & 3) == kText ? kAtlasUnit : kPictureUnit);
  if (variant == kShared) {
    glUniform1i(shader->program.Uniform("uAtlas"), kAtlasUnit);
    shader->fill = shader->program.Uniform("uFill");
    shader->rounded = shader->program.Uniform("uRounded");
  }
  shader->texel = shader->program.Uniform("uTexel");
  slot = std::move(shader);
  return slot.get();
}

void UIRenderer::Prepare(Engine& engine, const Letterbox& box, GlTextureStore& textures,
                         TextCache& text) {
  vertices_.clear();
  batches_.clear();
  masks_.clear();
  batchStart_ = 0;
  const std::vector<Graphic*>& graphics = engine.UI().DrawList();
  PrepareTexts(graphics, box, text);
  atlasVersion_ = text.Version();
  atlasSize_ = {text.AtlasWidth(), text.AtlasHeight()};
  for (Graphic* g : graphics) {
    const SceneObject& object = g->Object();
    while (!masks_.empty() && !IsWithin(&object, masks_.back().object))
      CloseMask();
    int depth = static_cast<int>(masks_.size());
    const Mask* mask = object.Get<Mask>();
    Color color = LookOf(*g);
    // Nothing of a clear graphic shows, and only a mask writes the stencil.
    if (!mask && color.a <= 0) continue;
    // Only a graphic under a mask asks for its material: that is where the comparison lives.
    int comparison = stencil::kAlways;
    if (depth > 0) comparison = g->GetRenderingMaterial().GetInt("_StencilComp", stencil::kEqual);
    DrawState state{depth > 0 ? StencilMode::Test : StencilMode::Off, comparison, depth, true};
    if (mask) state = {StencilMode::Write, stencil::kEqual, depth, mask->showMaskGraphic};
    UIAffine m = UITransformOf(object);
    size_t batchesBefore = batches_.size();
    if (const auto* image = g->As<Image>()) {
      GLuint sprite = image->sprite ? textures.Get(image->sprite) : 0;
      AddImage(*image, m, color, sprite, mask && !mask->showMaskGraphic, state);
    } else if (const auto* label = g->As<Label>()) {
      AddLabel(*label, m, color, box, text, state);
    }
    // A mask with nothing to draw masks nothing.
    if (mask && batches_.size() > batchesBefore)
      masks_.push_back({&object, batchesBefore, batches_.size()});
  }
}

void UIRenderer::PrepareTexts(const std::vector<Graphic*>& graphics, const Letterbox& box,
                              TextCache& text) {
  for (Graphic* g : graphics)
    if (const auto* label = g->As<Label>())
      text.Get(label->text, PixelSize(*label, box), MaxWidth(*label, box), label->bold,
               label->align);
}

void UIRenderer::AddRect(const UIAffine& m, const Vec2& min, const Vec2& max, const Vec2& half,
                         float radius, const Color& color) {
  if (max.x <= min.x || max.y <= min.y) return;
  const Vec2 corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
  for (int k : {0, 1, 2, 0, 2, 3}) {
    const Vec2& p = corners[k];
    Vec2 uv{p.x / (2 * half.x) + 0.5f, p.y / (2 * half.y) + 0.5f};
    vertices_.push_back({m.Apply(p), uv, p, half, radius, color});
  }
}

void UIRenderer::AddImage(const Image& image, const UIAffine& m, const Color& color, GLuint sprite,
                          bool shapeOnly, const DrawState& state) {
  const UIRect* rect = image.Object().Get<UIRect>();
  if (!rect) return;
  Vec2 half = rect->size * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  FillShape shape = ShapeOf(image, half);
  float radius = std::min({image.cornerRadius, half.x, half.y});
  // A mask that is not shown still needs its whole shape in the stencil.
  Color drawn = shapeOnly ? Color{1, 1, 1, 1} : color;
  int variant = (sprite ? kPicture : kPlain) | (state.mode == StencilMode::Write ? kCut : 0);
  bool whole = shape.count == 4 && shape.points[0] == -half && shape.points[2] == half;
  if (radius > 0 && whole) {
    // Only the corner squares are rounded: the rest of the rect is drawn without the corner
    // maths. The pieces share their grid's points exactly, so they meet without a seam.
    const float xs[] = {-half.x, -half.x + radius, half.x - radius, half.x};
    const float ys[] = {-half.y, -half.y + radius, half.y - radius, half.y};
    for (int pass = 0; pass < 2; ++pass) {
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
          bool corner = row != 1 && column != 1;
          if (corner != (pass == 1)) continue;
          AddRect(m, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, half, radius, drawn);
        }
      EndBatch(pass == 1 ? variant | kRounded : variant, sprite, state);
    }
    return;
  }
  for (int i = 1; i + 1 < shape.count; ++i)
    for (int k : {0, i, i + 1}) {
      const Vec2& p = shape.points[static_cast<size_t>(k)];
      Vec2 uv{p.x / (2 * half.x) + 0.5f, p.y / (2 * half.y) + 0.5f};
      vertices_.push_back({m.Apply(p), uv, p, half, radius, drawn});
    }
  EndBatch(radius > 0 ? variant | kRounded : variant, sprite, state);
}

void UIRenderer::AddLabel(const Label& label, const UIAffine& m, const Color& color,
                          const Letterbox& box, const TextCache& text, const DrawState& state) {
  const TextImage* image =
      text.Find(label.text, PixelSize(label, box), MaxWidth(label, box), label.bold, label.align);
  if (!image || image->ink.width == 0) return;
  float scale = box.Scale();
  Vec2 size{static_cast<float>(image->width) / scale, static_cast<float>(image->height) / scale};
  const UIRect* rect = label.Object().Get<UIRect>();
  TextPlacement place = PlaceText(size, rect ? rect->size : size, label.align);
  // Only the ink is drawn, with the clear texel round it that filtering still reads: the rest
  // of the line box adds nothing to the picture.
  const InkBox& ink = image->ink;
  int left = std::max(0, ink.x - 1), top = std::max(0, ink.y - 1);
  int right = std::min(image->width, ink.x + ink.width + 1);
  int bottom = std::min(image->height, ink.y + ink.height + 1);
  Vec2 perTexel =
      place.size / Vec2(static_cast<float>(image->width), static_cast<float>(image->height));
  Vec2 min = place.topLeft + Vec2(static_cast<float>(left), static_cast<float>(top)) * perTexel;
  Vec2 max = place.topLeft + Vec2(static_cast<float>(right), static_cast<float>(bottom)) * perTexel;
  Vec2 atlas{static_cast<float>(text.AtlasWidth()), static_cast<float>(text.AtlasHeight())};
  Vec2 uvMin =
      Vec2(static_cast<float>(image->x + left), static_cast<float>(image->y + top)) / atlas;
  Vec2 uvMax =
      Vec2(static_cast<float>(image->x + right), static_cast<float>(image->y + bottom)) / atlas;
  // Light text gets a dark rim, so it reads over sky, sand and candy alike: its quad grows by
  // the rim's reach and its shader draws the rim under the fill.
  bool outlined = NeedsOutline(color);
  float reach = 0;
  if (outlined) reach = std::max(kLeastOutline, label.fontSize * kOutlinePerSize) * kDiagonal;
  Vec2 uvPerUnit = (uvMax - uvMin) / (max - min);
  Vec2 quadMin = min - Vec2(reach), quadMax = max + Vec2(reach);
  Vec2 uvQuadMin = uvMin - Vec2(reach) * uvPerUnit, uvQuadMax = uvMax + Vec2(reach) * uvPerUnit;
  const Vec2 corners[] = {quadMin, {quadMax.x, quadMin.y}, quadMax, {quadMin.x, quadMax.y}};
  const Vec2 uvs[] = {uvQuadMin, {uvQuadMax.x, uvQuadMin.y}, uvQuadMax, {uvQuadMin.x, uvQuadMax.y}};
  // The rim's reach in the atlas's texels, and the text's part of it that the rim may read.
  float rimTexels = reach / perTexel.x;
  for (int k : {0, 1, 2, 0, 2, 3})
    vertices_.push_back({m.Apply(corners[k]), uvs[k], uvMin, uvMax, rimTexels, color});
  EndBatch(kText | (state.mode == StencilMode::Write ? kCut : 0), 0, state);
}

void UIRenderer::EndBatch(int variant, GLuint sprite, const DrawState& state) {
  auto end = static_cast<GLint>(vertices_.size());
  if (end == batchStart_) return;
  if (!batches_.empty() && state.mode != StencilMode::Write) {
    Batch& last = batches_.back();
    if (last.variant == variant && last.sprite == sprite && last.mode == state.mode &&
        last.comparison == state.comparison && last.ref == state.ref &&
        last.first + last.count == batchStart_) {
      last.count = end - last.first;
      batchStart_ = end;
      return;
    }
  }
  batches_.push_back({variant, sprite, batchStart_, end - batchStart_, state.mode, state.comparison,
                      state.ref, state.colorWrite});
  batchStart_ = end;
}

void UIRenderer::CloseMask() {
  OpenMask mask = masks_.back();
  masks_.pop_back();
  // The mask's own pieces, drawn again to take its shape back out of the stencil.
  for (size_t i = mask.firstBatch; i < mask.endBatch; ++i) {
    Batch erase = batches_[i];
    erase.mode = StencilMode::Erase;
    erase.comparison = stencil::kEqual;
    erase.ref = static_cast<int>(masks_.size()) + 1;
    erase.colorWrite = false;
    batches_.push_back(erase);
  }
}

bool UIRenderer::Submit(const Letterbox& box, GLuint atlas, std::string& error) {
  if (batches_.empty()) return true;
  glViewport(box.Left(), box.ViewportBottom(), box.Width(), box.Height());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  UploadToBoundArrayBuffer(
      vertices_.data(), static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), bufferBytes_);
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glActiveTexture(GL_TEXTURE0 + kPictureUnit);
  GLuint bound = 0;
  const Shader* used = nullptr;
  bool ok = true;
  // A program's first draw costs a software renderer several milliseconds (it generates the
  // code of the pipeline state then), so the first frame draws every plain, picture and text
  // batch with the shared variant; from the next frame on, each batch has the variant that does
  // only what it needs, built at its first use or, for the first frame's, by the window while
  // that frame is on screen (FrameRenderer::WarmAfterFirstShown). (Spreading those builds over
  // several frames put more frames among a scene's slowest.) What a mask writes or tests always
  // has its own.
  sharedDraws_ = 0;
  for (const Batch& b : batches_) {
    int variant = b.variant;
    bool sharable = (variant & kCut) == 0 && b.mode == StencilMode::Off && b.colorWrite;
    if (!submitted_ && sharable) variant = kShared;
    const Shader* shader = ShaderFor(variant, error);
    if (!shader) {
      ok = false;
      continue;
    }
    if (shader != used) {
      glUseProgram(shader->program.Id());
      if (shader->texel >= 0)
        glUniform2f(shader->texel, 1.0f / static_cast<float>(atlasSize_.x),
                    1.0f / static_cast<float>(atlasSize_.y));
      used = shader;
    }
    if (variant == kShared) {
      ++sharedDraws_;
      if (sharedDrawing_ != b.variant) {
        glUniform1i(shader->fill, b.variant & 3);
        glUniform1i(shader->rounded, (b.variant & kRounded) != 0 ? 1 : 0);
        sharedDrawing_ = b.variant;
      }
    }
    if (b.mode == StencilMode::Off) {
      glDisable(GL_STENCIL_TEST);
    } else {
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      int comparison = std::clamp(b.comparison, stencil::kNever, stencil::kAlways);
      glStencilFunc(kComparisons[comparison - 1], b.ref, 0xFF);
      GLenum pass = b.mode == StencilMode::Write   ? GL_INCR
                    : b.mode == StencilMode::Erase ? GL_DECR
                                                   : GL_KEEP;
      glStencilOp(GL_KEEP, GL_KEEP, pass);
    }
    GLboolean write = b.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
    if (b.sprite && b.sprite != bound) {
      glBindTexture(GL_TEXTURE_2D, b.sprite);
      bound = b.sprite;
    }
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  submitted_ = true;
  return ok;
}

}  // namespace bf
