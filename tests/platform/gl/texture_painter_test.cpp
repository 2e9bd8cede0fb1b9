/*
 * Paints pictures by name and compares them with one another, with no stored reference images.
 * Difference gives the share of pixels that clearly differ; the tests use it to keep the listed
 * names, and one unlisted cookie, apart, while repeated paintings must match byte for byte.
 */
#include "platform/gl/texture_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace bf {
namespace {

constexpr int kSize = 64;

const std::vector<std::string> kNames = {
    "cookie_circle", "cookie_triangle", "cookie_star", "cookie_umbrella", "hat_tophat",
    "hat_cap",       "hat_crown",       "hat_party",   "hat_cowboy",      "hat_beanie",
    "game_skyhop",   "game_tilerush",   "coin",        "chest_locked",    "chest_open",
    "apple",         "banana",          "7up"};

// The share of pixels that two pictures show clearly differently.
double Difference(const Picture& a, const Picture& b) {
  int differing = 0;
  for (size_t i = 0; i < a.Pixels().size(); i += 4)
    for (size_t c = 0; c < 4; ++c)
      if (std::abs(int{a.Pixels()[i + c]} - int{b.Pixels()[i + c]}) > 40) {
        ++differing;
        // One channel is enough: without this, a pixel differing in several channels would count
        // several times and the share could exceed 1.
        break;
      }
  return differing / static_cast<double>(a.Pixels().size() / 4);
}

TEST(TexturePainterTest, EveryPictureIsDrawnAndUnlikeTheOthers) {
  std::vector<Picture> pictures;
  for (const std::string& name : kNames)
    pictures.push_back(PaintNamedPicture(name, kSize));
  for (size_t i = 0; i < kNames.size(); ++i) {
    const Picture& p = pictures[i];
    // Asserted, not just expected: Difference indexes its second picture by the first one's size,
    // so both sizes must be known to match before the comparison below.
    ASSERT_EQ(p.Width(), kSize);
    ASSERT_EQ(p.Height(), kSize);
    std::set<uint32_t> colours;
    int covered = 0;
    for (size_t k = 0; k < p.Pixels().size(); k += 4) {
      const uint8_t* px = &p.Pixels()[k];
      colours.insert(uint32_t{px[0]} << 24 | uint32_t{px[1]} << 16 | uint32_t{px[2]} << 8 | px[3]);
      covered += px[3] > 0;
    }
    // A shape on a ground, not a blank or a flat square.
    EXPECT_GT(colours.size(), 8u) << kNames[i];
    EXPECT_GT(covered, kSize * kSize / 8) << kNames[i];
    // Stopping at i compares each pair once, and only with pictures whose size has passed. Of 64 x
    // 64 = 4096 pixels, at least 123 must differ.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(Difference(pictures[i], pictures[j]), 0.03) << kNames[i] << " vs " << kNames[j];
  }
}

TEST(TexturePainterTest, TheSameNameAlwaysPaintsTheSamePicture) {
  for (const char* name : {"hat_crown", "game_skyhop", "apple"})
    EXPECT_EQ(PaintNamedPicture(name, kSize).Pixels(), PaintNamedPicture(name, kSize).Pixels())
        << name;
}

TEST(TexturePainterTest, AnUnknownCookieIsNotMistakenForAKnownOne) {
  EXPECT_GT(Difference(PaintNamedPicture("cookie_moon", kSize),
                       PaintNamedPicture("cookie_umbrella", kSize)),
            0.03);
}

}  // namespace
}  // namespace bf
