#pragma once

#include <optional>
#include <vector>

namespace bf {

// Places rectangles in a larger one, row by row: each shelf is as tall as the tallest thing
// on it. Nothing is ever freed one by one; the owner starts over (Reset) and places again.
class ShelfPacker {
 public:
  struct Spot {
    int x = 0;
    int y = 0;
  };

  ShelfPacker(int width, int height) { Reset(width, height); }
  void Reset(int width, int height);
  // Where a width × height rectangle goes, or empty when there is no room left for it.
  std::optional<Spot> Place(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Shelf {
    int y;
    int height;
    int used;
  };
  int width_ = 0;
  int height_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace bf
