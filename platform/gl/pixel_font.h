#pragma once

#include "platform/core/math.h"

namespace bf {

// A 5 × 7 block letter (A–Z, 0–9; anything else is drawn as "?"), for pictures painted
// without a font. Returns the signed distance of `p` to the letter drawn in the box
// `center` ± `half` (normalised units, as Picture::Paint wants).
float LetterDistance(char letter, const Vec2& p, const Vec2& center, const Vec2& half);

}  // namespace bf
