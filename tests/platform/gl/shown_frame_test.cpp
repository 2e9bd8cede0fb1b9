/*
 * Checks the record of the frame last shown: Mark stores the frame's parts, Same compares new ones
 * with them, and Invalidate drops them. A vector and a version number make up the frame here.
 */
#include "platform/gl/shown_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace bf {
namespace {

using Shown = ShownFrame<std::vector<int>, int64_t>;

TEST(ShownFrameTest, MatchesOnlyWhatWasMarkedShown) {
  Shown shown;
  std::vector<int> vertices{1, 2, 3};
  int64_t version = 7;
  EXPECT_FALSE(shown.Same(vertices, version)) << "nothing is on screen yet";
  shown.Mark(vertices, version);
  EXPECT_TRUE(shown.Same(vertices, version));
  EXPECT_FALSE(shown.Same(vertices, version + 1)) << "any one part differing is a new frame";
  EXPECT_FALSE(shown.Same({1, 2}, version));
}

TEST(ShownFrameTest, KeepsACopyNotTheFrameItWasGiven) {
  Shown shown;
  std::vector<int> vertices{1, 2, 3};
  shown.Mark(vertices, 0);
  // Had Mark kept only a reference, this write would reach the record too, and Same would compare
  // the vector with itself.
  vertices[1] = 9;
  EXPECT_FALSE(shown.Same(vertices, 0));
  EXPECT_TRUE(shown.Same({1, 2, 3}, 0));
}

TEST(ShownFrameTest, AnInvalidatedScreenMatchesNothingUntilMarkedAgain) {
  Shown shown;
  shown.Mark({4}, 1);
  shown.Invalidate();
  EXPECT_FALSE(shown.Same({4}, 1));
  shown.Mark({4}, 1);
  EXPECT_TRUE(shown.Same({4}, 1));
}

}  // namespace
}  // namespace bf
