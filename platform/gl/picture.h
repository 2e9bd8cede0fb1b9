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
  // what is there with its coverage times its alpha. The distance must change no faster than p
  // does (a true distance, or the nearer or farther of two): the picture is painted in tiles,
  // and a tile whose middle is farther from the edge than its corners are from the middle is
  // wholly outside or inside, without a look at each of its pixels.
  template <class Distance>
  void Paint(Distance&& distance, const Color& color) {
    float pixels = Span(), w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (int top = 0; top < height_; top += kTile)
      for (int left = 0; left < width_; left += kTile) {
        int right = left + kTile < width_ ? left + kTile : width_;
        int bottom = top + kTile < height_ ? top + kTile : height_;
        // In pixels: a step of one pixel moves p by at most 1 / pixels on either axis.
        Vec2 middle{static_cast<float>(left + right) * 0.5f / w,
                    static_cast<float>(top + bottom) * 0.5f / h};
        float reach = glm::length(Vec2(right - left - 1, bottom - top - 1) * 0.5f) + kSlack;
        float edge = distance(middle) * pixels;
        if (edge - reach >= 0.5f) continue;
        if (edge + reach <= -0.5f) {
          for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
              Blend(x, y, color, 1);
          continue;
        }
        PaintRect(distance, color, left, top, right, bottom);
      }
  }
  // The same for a distance that may change faster than p (an approximate one): every pixel
  // is looked at.
  template <class Distance>
  void PaintEachPixel(Distance&& distance, const Color& color) {
    PaintRect(distance, color, 0, 0, width_, height_);
  }

 private:
  static constexpr int kTile = 8;
  // A margin, in pixels, for the rounding of the distances compared.
  static constexpr float kSlack = 0.01f;

  float Span() const { return static_cast<float>(width_ < height_ ? width_ : height_); }
  template <class Distance>
  void PaintRect(Distance& distance, const Color& color, int left, int top, int right, int bottom) {
    float pixels = Span();
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(width_),
               (static_cast<float>(y) + 0.5f) / static_cast<float>(height_)};
        float coverage = 0.5f - distance(p) * pixels;
        if (coverage > 0) Blend(x, y, color, coverage < 1 ? coverage : 1);
      }
  }
  void Blend(int x, int y, const Color& color, float coverage);

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Signed distances of simple shapes (negative inside), for Picture::Paint.
namespace shape {
float Circle(const Vec2& p, const Vec2& center, float radius);
// Close to the true distance near the edge only: paint it with PaintEachPixel.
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
