/*
 * Packs rectangles onto shelves stacked downwards: Place fills a shelf from left to right and
 * opens another under the last when none will take the rectangle.
 */
#include "platform/gl/shelf_packer.h"

namespace bf {

void ShelfPacker::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  shelves_.clear();
}

std::optional<ShelfPacker::Spot> ShelfPacker::Place(int width, int height) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
  // The lowest shelf it fits on wastes the least height.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (s.height >= height && width_ - s.used >= width && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (height_ - top < height) return std::nullopt;
    // The first rectangle fixes the shelf's height: after one 20 high, a 12 may join it but a 21
    // may not.
    shelves_.push_back({top, height, 0});
    best = &shelves_.back();
  }
  Spot spot{best->used, best->y};
  best->used += width;
  return spot;
}

}  // namespace bf
