#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::TraceLine;

// The position of an inspect record as numbers.
std::vector<float> PositionOf(const TraceLine& line) {
  std::vector<float> out;
  std::string text = line["position"];
  for (size_t i = 1; i < text.size();) {
    size_t end = text.find_first_of(",]", i);
    out.push_back(std::stof(text.substr(i, end - i)));
    i = end + 1;
  }
  return out;
}

// In the playground a drag in the lower third walks the figure and leaves the view; a drag
// above it pans the view and leaves the figure.
TEST(FreeRoamScriptTest, TheLowerThirdWalksTheFigureAndTheRestPansTheView) {
  GameBinary binary;
  GameBinary::Outcome run = binary.Play({"--until", "10"},
                                        "2.0 click playgroundButton\n"
                                        "4.0 click playgroundContinueButton\n"
                                        "5.0 inspect Character\n"
                                        "5.0 inspect \"Main Camera\"\n"
                                        "5.1 drag 0.5 0.8 0.7 0.7 2.0\n"
                                        "7.5 inspect Character\n"
                                        "7.5 inspect \"Main Camera\"\n"
                                        "7.6 drag 0.3 0.3 0.6 0.5 1.0\n"
                                        "9.0 inspect Character\n"
                                        "9.0 inspect \"Main Camera\"\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<TraceLine> looks = test::Of(run.trace, "inspect");
  ASSERT_EQ(looks.size(), 6u);
  auto at = [&](size_t i) { return PositionOf(looks[i]); };
  // Walked up and to the right, the view where it was.
  EXPECT_GT(at(2)[0], at(0)[0] + 1);
  EXPECT_GT(at(2)[2], at(0)[2] + 1);
  EXPECT_EQ(at(3), at(1));
  // Panned towards -x and +z (the ground follows the finger right and down), the figure still.
  EXPECT_EQ(at(4), at(2));
  EXPECT_LT(at(5)[0], at(3)[0] - 3);
  EXPECT_GT(at(5)[2], at(3)[2] + 3);
  EXPECT_EQ(at(5)[1], 25);
}

}  // namespace
}  // namespace bf
