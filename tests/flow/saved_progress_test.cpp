/*
 * Checks the text functions for saved indexes, remote settings and rounded numbers by calling them
 * directly, with no game running. Text that does not fit must give no value or no index, never a
 * wrong one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/remote_values.h"
#include "flow/saved_progress.h"
#include "flow/text_format.h"

namespace bf {
namespace {

TEST(SavedProgressTest, UnlockedObjectsKeepTheirFormat) {
  struct Case {
    std::vector<bool> unlocked;
    const char* text;
  };
  const Case cases[] = {
      {{false, false, false, false, false}, ""},
      {{true, false, true, false, false}, "0,2,"},  // a trailing "," can occur
      {{false, true, false, false, true}, "1,4"},
      {{false, false, false, false, true}, "4"},
      {{true, true, true, true, true}, "0,1,2,3,4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatUnlockedObjs(c.unlocked), c.text);
    // Reading the text back must give the same indexes; a trailing comma adds none. The 5 is the
    // number of objects, so 0 to 4 are valid.
    std::vector<int> back = ParseIndexList(c.text, 5);
    std::vector<int> expected;
    for (size_t i = 0; i < c.unlocked.size(); ++i)
      if (c.unlocked[i]) expected.push_back(static_cast<int>(i));
    EXPECT_EQ(back, expected) << c.text;
  }
}

TEST(SavedProgressTest, PiecesThatAreNoIndexUnlockNothing) {
  // Dropped are the empty piece, the letter, 7 as too large, -1, and the 2 and 1 for their space
  // and plus sign.
  EXPECT_EQ(ParseIndexList("0,,x,7,3,-1, 2,+1,4", 5), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(AppendShopHat("", 4), "4");
  EXPECT_EQ(AppendShopHat("4", 1), "4,1");
}

TEST(RemoteValuesTest, BooleansAndIntegersParseStrictly) {
  EXPECT_EQ(ParseRemoteBool("TRUE"), true);
  EXPECT_EQ(ParseRemoteBool("  false\t"), false);
  EXPECT_EQ(ParseRemoteBool("yes"), std::nullopt);
  EXPECT_EQ(ParseRemoteBool(""), std::nullopt);
  EXPECT_EQ(ParseRemoteInt(" 3 "), 3);
  EXPECT_EQ(ParseRemoteInt("-2"), -2);
  EXPECT_EQ(ParseRemoteInt("+7"), 7);
  EXPECT_EQ(ParseRemoteInt("3.5"), std::nullopt);
  // Too large for a 32-bit int: no value, not a wrapped one.
  EXPECT_EQ(ParseRemoteInt("99999999999"), std::nullopt);
  // One sign at most, right before the digits.
  for (const char* bad : {"++1", "+-5", "-+5", "--5", "+ 5", "- 5", "+", "-"})
    EXPECT_EQ(ParseRemoteInt(bad), std::nullopt) << bad;
}

TEST(TextFormatTest, HalvesRoundAwayFromZero) {
  EXPECT_EQ(FormatF0(137.5), "138");
  EXPECT_EQ(FormatF0(0.49), "0");
  EXPECT_EQ(FormatF0(58.5), "59");
  EXPECT_EQ(FormatF0(9.4999), "9");
}

}  // namespace
}  // namespace bf
