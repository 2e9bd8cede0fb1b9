/*
 * Holds the pixel work behind Picture and the signed distances its shapes are made of. Paint and
 * PaintEachPixel evaluate a distance at points of the picture, turn it into coverage and hand that
 * to Blend, which lays the colour over the stored bytes. Pixels are kept with straight alpha, not
 * premultiplied. The shape functions keep no state, apart from the star points remembered per
 * thread.
 */
#include "platform/gl/picture.h"

#include <algorithm>
#include <cmath>

namespace bf {

// Zero bytes make every pixel start out clear.
Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4, 0) {}

Color Picture::At(int x, int y) const {
  const uint8_t* px =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

// The caller keeps x and y inside the picture; they are not checked here.
void Picture::Blend(int x, int y, const Color& color, float coverage) {
  uint8_t* px =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  float a = color.a * coverage;
  if (a >= 1) {
    // Covered wholly by an opaque colour: what was below does not matter.
    const float src[4] = {color.r, color.g, color.b, 1};
    for (int c = 0; c < 4; ++c)
      px[c] = static_cast<uint8_t>(std::lround(std::clamp(src[c], 0.0f, 1.0f) * 255));
    return;
  }
  float below = px[3] / 255.0f;
  float out = a + below * (1 - a);
  const float src[3] = {color.r, color.g, color.b};
  for (int c = 0; c < 3; ++c) {
    // Colours are weighted by alpha and divided by the resulting alpha to stay straight.
    // Half-covering a clear pixel gives out = 0.5 and the full source colour, not a darkened one.
    // With out at 0 there is no colour to recover.
    float mixed = out > 0 ? (src[c] * a + px[c] / 255.0f * below * (1 - a)) / out : 0;
    px[c] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
  }
  px[3] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
}

namespace shape {

float Circle(const Vec2& p, const Vec2& center, float radius) {
  return glm::length(p - center) - radius;
}

float Ellipse(const Vec2& p, const Vec2& center, const Vec2& radii) {
  // Close enough to the true distance near the edge, which is all anti-aliasing needs.
  Vec2 q = (p - center) / radii;
  float k = glm::length(q);
  // At the very centre the gradient below would divide by zero; the shorter radius is the distance
  // to the edge there.
  if (k < 1e-6f) return -std::min(radii.x, radii.y);
  Vec2 gradient = q / (radii * k);
  // With radii (0.4, 0.2) and a point 0.5 to the right, k is 1.25 and the gradient 2.5 long,
  // giving 0.25 / 2.5 = 0.1.
  return (k - 1) / glm::length(gradient);
}

// The box is shrunk by the corner radius and the result grown by it again, which rounds the
// corners without changing the overall size.
float Box(const Vec2& p, const Vec2& center, const Vec2& half, float cornerRadius) {
  Vec2 q = glm::abs(p - center) - half + Vec2(cornerRadius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Polygon(const Vec2& p, const Vec2* v, int count) {
  float d = glm::dot(p - v[0], p - v[0]);
  // Flipped at each crossing, so an odd number means inside. An edge counts only when its ends lie
  // on different sides of p.y, which also keeps level edges out of the division.
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Crossings of a ray to the right decide inside or out.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -std::sqrt(d) : std::sqrt(d);
}

float Segment(const Vec2& p, const Vec2& a, const Vec2& b, float width) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - width * 0.5f;
}

// The stroke is centred on the radius: 0.4 with a width of 0.1 covers 0.35 to 0.45.
float Ring(const Vec2& p, const Vec2& center, float radius, float width) {
  return std::abs(glm::length(p - center) - radius) - width * 0.5f;
}

float Star(const Vec2& p, const Vec2& center, float outer, float inner, int tips) {
  // A picture asks for the same star at every pixel: its points are worked out once (on each
  // thread that paints).
  struct Points {
    Vec2 center{-1, -1};
    float outer = 0, inner = 0;
    int count = 0;
    Vec2 at[24];
  };
  static thread_local Points star;
  // Twelve tips at most, because the array holds 24 points, an outer and an inner one for each
  // tip.
  int count = std::min(tips, 12) * 2;
  if (star.center != center || star.outer != outer || star.inner != inner || star.count != count) {
    star.center = center;
    star.outer = outer;
    star.inner = inner;
    star.count = count;
    for (int i = 0; i < count; ++i) {
      // Steps of half a tip, 36 degrees for five tips, starting straight up since y runs down.
      float angle = 3.14159265f * static_cast<float>(i) / static_cast<float>(count / 2);
      float r = i % 2 == 0 ? outer : inner;
      star.at[i] = center + Vec2(std::sin(angle), -std::cos(angle)) * r;
    }
  }
  return Polygon(p, star.at, count);
}

}  // namespace shape

}  // namespace bf
