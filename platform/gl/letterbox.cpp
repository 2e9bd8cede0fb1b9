/*
 * Fits the fixed-shape canvas into a window and maps points both ways between the two. Fit settles
 * the placement in whole window pixels, and both mappings work from those rounded numbers instead
 * of the ideal scale, so one undoes the other for points on the canvas.
 */
#include "platform/gl/letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"

namespace bf {

Letterbox Letterbox::Fit(int width, int height) {
  Letterbox box;
  width = std::max(width, 1);
  height = std::max(height, 1);
  box.windowHeight_ = height;
  float scale = std::min(static_cast<float>(width) / kScreenWidth,
                         static_cast<float>(height) / kScreenHeight);
  // Whole pixels, so the viewport and the input mapping agree to the pixel.
  box.width_ = std::clamp(static_cast<int>(std::lround(kScreenWidth * scale)), 1, width);
  box.height_ = std::clamp(static_cast<int>(std::lround(kScreenHeight * scale)), 1, height);
  // A 1080 × 2400 window gives a scale of 1 and a 1080 × 1920 box, so left is 0 and top is (2400 -
  // 1920) / 2 = 240.
  box.left_ = (width - box.width_) / 2;
  box.top_ = (height - box.height_) / 2;
  box.scale_ = static_cast<float>(box.height_) / kScreenHeight;
  return box;
}

Vec2 Letterbox::ToCanvas(const Vec2& windowPoint) const {
  Vec2 canvas{
      (windowPoint.x - static_cast<float>(left_)) * kScreenWidth / static_cast<float>(width_),
      (windowPoint.y - static_cast<float>(top_)) * kScreenHeight / static_cast<float>(height_)};
  return glm::clamp(canvas, Vec2(0, 0), Vec2(kScreenWidth, kScreenHeight));
}

Vec2 Letterbox::ToWindow(const Vec2& canvasPoint) const {
  return {static_cast<float>(left_) + canvasPoint.x * static_cast<float>(width_) / kScreenWidth,
          static_cast<float>(top_) + canvasPoint.y * static_cast<float>(height_) / kScreenHeight};
}

}  // namespace bf
