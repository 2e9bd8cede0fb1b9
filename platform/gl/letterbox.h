#pragma once

#include "platform/core/math.h"

namespace bf {

// Where the 1080 × 1920 canvas sits in a window of any shape: scaled to fit with its aspect
// kept and centred, with bars on the two sides that are too long. Window pixels have a
// top-left origin, y down, like the canvas.
class Letterbox {
 public:
  // A window (or drawable) of width × height pixels; sizes below one pixel count as one.
  static Letterbox Fit(int width, int height);

  // Window pixels per canvas unit.
  float Scale() const { return scale_; }
  // The canvas's top-left corner and size in window pixels (whole pixels).
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The canvas area as a GL viewport, whose origin is the bottom-left corner of the window.
  int ViewportBottom() const { return windowHeight_ - top_ - height_; }

  // A window point in canvas units, kept on the canvas: a press on a bar lands on its edge.
  Vec2 ToCanvas(const Vec2& windowPoint) const;
  Vec2 ToWindow(const Vec2& canvasPoint) const;

 private:
  int windowHeight_ = 1;
  int left_ = 0;
  int top_ = 0;
  int width_ = 1;
  int height_ = 1;
  float scale_ = 1;
};

}  // namespace bf
