/*
 * Gives letters as signed distances built from a small bitmap font, so they can be painted and
 * anti-aliased like other shapes. LetterDistance looks up the glyph, treats each lit bit as a
 * small box and returns the distance to the nearest one. Nothing is cached: each call repeats the
 * lookup and goes over the 35 cells.
 */
#include "platform/gl/pixel_font.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/gl/picture.h"

namespace bf {

namespace {

// Rows run from the top. Only the low five bits of each byte are read.
struct Glyph {
  char letter;
  uint8_t rows[7];  // five bits a row, the leftmost column in the highest bit
};

// The order matters only for the last entry, which GlyphOf falls back on; add new glyphs above it.
constexpr Glyph kGlyphs[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
};

// Small letters share the capitals' shapes. A character without an entry, a space included, gets
// the last glyph, so callers that want a gap must skip the space themselves.
const Glyph& GlyphOf(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.letter == letter) return g;
  return kGlyphs[std::size(kGlyphs) - 1];
}

}  // namespace

// The glyph fills the box from center - half to center + half, stretched to fit; its cells are
// square only when half is in the ratio 5 to 7.
float LetterDistance(char letter, const Vec2& p, const Vec2& center, const Vec2& half) {
  const Glyph& glyph = GlyphOf(letter);
  Vec2 cell{half.x * 2 / 5, half.y * 2 / 7};
  Vec2 origin = center - half;
  // Far larger than distances in a picture's 0..1 coordinates, so the first lit cell replaces it.
  float nearest = 1e9f;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col) {
      // Column 0 tests bit 4 (value 16) and column 4 tests bit 0 (value 1), which puts the
      // leftmost column in the highest bit.
      if (!(glyph.rows[row] & (1 << (4 - col)))) continue;
      // The middle of the cell. With half at (0.25, 0.35) a cell is 0.1 by 0.1, so row 2, column 1
      // is centred 0.15 right of and 0.25 below the origin. The 0.01 added below is in picture
      // units, not a share of the cell, so small letters thicken more in proportion.
      Vec2 c = origin + cell * Vec2(static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f);
      // Square cells overlapping their neighbours a little, so strokes join without seams.
      nearest = std::min(nearest, shape::Box(p, c, cell * 0.5f + Vec2(0.01f)));
    }
  // The nearest of several box distances changes no faster than p does, so this meets the
  // condition for Picture::Paint and its tiles.
  return nearest;
}

}  // namespace bf
