/*
 * Shrinks a picture by half and folds its alpha into its colours, both as plain byte arithmetic
 * that returns a new picture and leaves the source alone.
 */
#include "platform/gl/mip_levels.h"

#include <algorithm>
#include <cstddef>

namespace bf {

// Sizes round down, so a picture 5 wide becomes 2 wide: columns 0 to 3 are averaged and the last
// one is dropped.
Picture HalfSize(const Picture& picture) {
  int width = std::max(1, picture.Width() / 2);
  int height = std::max(1, picture.Height() / 2);
  Picture half(width, height);
  const std::vector<uint8_t>& from = picture.Pixels();
  std::vector<uint8_t>& to = half.Pixels();
  auto row = static_cast<size_t>(picture.Width()) * 4;
  for (int y = 0; y < height; ++y) {
    // A side of one pixel has nothing to halve: the pixel stands for itself twice.
    size_t top = static_cast<size_t>(std::min(2 * y, picture.Height() - 1)) * row;
    size_t bottom = static_cast<size_t>(std::min(2 * y + 1, picture.Height() - 1)) * row;
    for (int x = 0; x < width; ++x) {
      size_t left = static_cast<size_t>(std::min(2 * x, picture.Width() - 1)) * 4;
      size_t right = static_cast<size_t>(std::min(2 * x + 1, picture.Width() - 1)) * 4;
      uint8_t* out =
          &to[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      for (size_t c = 0; c < 4; ++c) {
        int sum = from[top + left + c] + from[top + right + c] + from[bottom + left + c] +
                  from[bottom + right + c];
        // Adding 2 before dividing by 4 rounds to the nearest: a sum of 7 gives 2, where plain
        // division would give 1.
        out[c] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

Picture Premultiplied(const Picture& picture) {
  Picture out = picture;
  std::vector<uint8_t>& px = out.Pixels();
  // Alpha itself stays as it is. A channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
  for (size_t i = 0; i < px.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      px[i + c] = static_cast<uint8_t>((px[i + c] * px[i + 3] + 127) / 255);
  return out;
}

}  // namespace bf
