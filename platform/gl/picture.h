#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace bf {

// An RGBA picture in memory, 8 bits a channel, rows from the top. Shapes are painted with
// signed distance functions over normalised coordinates (0..1 across, y down), so every edge
// is anti-aliased over one pixel whatever the picture's size.
class Picture {
 public:
  Picture() = default;
  Picture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  std::vector<uint8_t>& Pixels() { return pixels_; }
  Color At(int x, int y) const;

  // `distance(p)` is negative inside the shape, in normalised units; the colour is laid over
  // what is there with its coverage times its alpha.
  template <class Distance>
  void Paint(Distance&& distance, const Color& color) {
    float pixels = static_cast<float>(width_ < height_ ? width_ : height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(width_),
               (static_cast<float>(y) + 0.5f) / static_cast<float>(height_)};
        float coverage = 0.5f - distance(p) * pixels;
        if (coverage > 0) Blend(x, y, color, coverage < 1 ? coverage : 1);
      }
  }

 private:
  void Blend(int x, int y, const Color& color, float coverage);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Signed distances of simple shapes (negative inside), for Picture::Paint.
namespace shape {
float Circle(const Vec2& p, const Vec2& center, float radius);
float Ellipse(const Vec2& p, const Vec2& center, const Vec2& radii);
float Box(const Vec2& p, const Vec2& center, const Vec2& half, float cornerRadius = 0);
// A closed polygon of `count` points, either winding.
float Polygon(const Vec2& p, const Vec2* points, int count);
// A stroke from a to b, `width` thick with round ends.
float Segment(const Vec2& p, const Vec2& a, const Vec2& b, float width);
float Ring(const Vec2& p, const Vec2& center, float radius, float width);
// A star of `tips` points around `center`.
float Star(const Vec2& p, const Vec2& center, float outer, float inner, int tips);
// Where both shapes are / the first without the second.
inline float Both(float a, float b) {
  return a > b ? a : b;
}
inline float Without(float a, float b) {
  return a > -b ? a : -b;
}
inline float Either(float a, float b) {
  return a < b ? a : b;
}
}  // namespace shape

}  // namespace bf
