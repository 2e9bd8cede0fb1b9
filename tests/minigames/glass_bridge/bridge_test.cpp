/*
 * Plays the glass bridge through the test harness and checks what a jump does, and when: movement,
 * row count, buttons, camera, glass and reported result. All but the draw test call Start with a
 * list of sides, where side s makes pane 2r + s the safe one of row r. They then press panes or
 * buttons and run the clock to just before or after an expected moment. Counted from the press,
 * the body flies from 0.5 to 1.25 s, the row counts at 1.75 s and the next jump is accepted from
 * 2.25 s; the waits are chosen around these times.
 */
#include <set>
#include <string>
#include <vector>

#include "flow/timer_ui_controller.h"
#include "minigames/shared/bridge_glass.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "tests/minigames/glass_bridge/bridge_fixture.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

using test::BridgeTest;
using test::PaneName;

constexpr Color kGreen{0, 1, 0, 1};

// Returns a copy, so a colour read before a pane lights up can still be compared with later. The
// pane must carry a Renderer.
Color ColourOf(const SceneObject& pane) {
  return pane.Get<Renderer>()->material.color;
}

// Alpha counts too, so the right hue with the wrong transparency fails. The callers loop over
// panes, and the text in what tells which one failed.
void ExpectColour(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 0.02f) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.02f) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.02f) << what;
  EXPECT_NEAR(actual.a, expected.a, 0.02f) << what;
}

TEST_F(BridgeTest, OneSafeStepMovesLandsAndAcceptsTheNextJumpOnTime) {
  Start({1, 0, 0, 0, 0, 0, 0, 0});
  Vec3 from = PlayerAt();
  Vec3 to = Pane(1).GetTransform().Position();
  float cameraFrom = CameraZ();
  h.TapObject(PaneName(1));  // released now: the jump begins
  double pressed = h.Now();
  // Runs to t seconds after the press, not t seconds further, so rounding to whole frames does not
  // add up from check to check. The calls must come in rising order of t.
  auto at = [&](double t) { ASSERT_TRUE(h.RunUntil([&] { return h.Now() >= pressed + t; })); };

  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(ButtonsShown());
  at(0.48);
  EXPECT_NEAR(PlayerAt().z, from.z, 1e-4f) << "the take-off";
  // The middle of the flight: (0.5 + 1.25) / 2 = 0.875.
  at(0.875);
  EXPECT_NEAR(PlayerAt().z, (from.z + to.z) / 2, 0.05f) << "half way, in a straight line";
  at(1.26);
  EXPECT_NEAR(PlayerAt().x, to.x, 1e-4f);
  EXPECT_NEAR(PlayerAt().z, to.z, 1e-4f);
  at(1.73);
  EXPECT_EQ(game->currentRow, 0);
  EXPECT_EQ(State(), "Jump");
  EXPECT_NEAR(CameraZ(), cameraFrom, 1e-4f) << "the camera waits for the landing";
  at(1.76);
  EXPECT_EQ(game->currentRow, 1);
  EXPECT_TRUE(h.Logged("1"));
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(ButtonsShown());

  // The buttons are back, but the next jump waits until 2.25 s.
  h.Click("leftButton");
  EXPECT_EQ(State(), "Idle") << "refused while the camera moves";
  at(2.26);
  h.Click("leftButton");
  EXPECT_EQ(State(), "Jump");
  EXPECT_TRUE(game->isMoving);
  // The landing counts at 1.75 s, so the camera is due at 2.75 s. The jump pressed at 2.26 s does
  // not change its goal, which is still the first pane.
  at(2.8);
  EXPECT_NEAR(CameraZ(), to.z - BridgeGame::kCameraBehind, 1e-3f) << "a second after the landing";
}

TEST_F(BridgeTest, SafePanesLightUpInTurnWhileThePlayerMayAlreadyJumpThenFadeTogether) {
  Start({1, 0, 1, 1, 0, 0, 1, 0});
  ASSERT_EQ(game->choosedGlass, (std::vector<int>{1, 2, 5, 7, 8, 10, 13, 14}));
  double started = h.Now();
  // Pane 0 is not among the safe panes, so it gives the resting colour.
  Color rest = ColourOf(Pane(0));
  h.TapObject(PaneName(1));  // the player need not wait for the reveal
  for (int k = 0; k < 8; ++k) {
    // Row 3, for example, is checked at 3 * 0.75 + 0.52 = 2.77 s, when row 4, whose own check
    // comes at 3.52 s, must still be at rest.
    ASSERT_TRUE(h.RunUntil([&] { return h.Now() >= started + 0.75 * k + 0.52; }));
    const SceneObject& lit = Pane(game->choosedGlass[static_cast<size_t>(k)]);
    ExpectColour(ColourOf(lit), kGreen, "row " + std::to_string(k) + " lit");
    if (k + 1 < 8) {
      const SceneObject& next = Pane(game->choosedGlass[static_cast<size_t>(k + 1)]);
      ExpectColour(ColourOf(next), rest, "row " + std::to_string(k + 1) + " not yet");
    }
  }
  ASSERT_TRUE(h.RunUntil([&] { return h.Now() >= started + 8 * 0.75 + 0.52; }));
  for (int i = 0; i < 16; ++i)
    ExpectColour(ColourOf(Pane(i)), rest, PaneName(i) + " back at rest");
}

TEST_F(BridgeTest, PressesOnOtherRowsDuringAJumpAndAfterTheEndDoNothing) {
  h.TapObject(PaneName(0));
  EXPECT_EQ(State(), "Idle") << "before the start";
  Start({0, 0, 0, 0, 0, 0, 0, 0});
  // Panes 2 and 3 belong to row 1 and pane 15 to row 7, while row 0 is current.
  for (int ahead : {2, 3, 15}) {
    h.TapObject(PaneName(ahead));
    EXPECT_FALSE(game->isMoving) << PaneName(ahead) << " is not in the current row";
  }
  h.TapObject(PaneName(0));
  h.Seconds(0.6);
  // Pressed in mid-flight. By 1.4 s the body has landed, and its x shows that the target did not
  // switch.
  h.TapObject(PaneName(1));  // the other pane, mid-jump
  h.Seconds(0.8);
  EXPECT_FLOAT_EQ(PlayerAt().x, Pane(0).GetTransform().Position().x);
  h.Seconds(0.5);
  ASSERT_EQ(game->currentRow, 1);
  // About 2.5 s after the press, past the 2.25 s limit. Were a jump still under way, the refusal
  // of the row behind would prove nothing.
  h.Seconds(0.6);
  ASSERT_FALSE(game->isMoving) << "the next jump may begin";
  h.TapObject(PaneName(1));  // the row behind
  EXPECT_FALSE(game->isMoving);

  h.Game().EndGame(true);
  // Pane 2 is in the current row and no jump is under way, so only the end of the challenge can
  // refuse it.
  h.TapObject(PaneName(2));
  EXPECT_FALSE(game->isMoving) << "after the end";
  EXPECT_EQ(game->currentRow, 1);
}

TEST_F(BridgeTest, TheButtonsAddressTheCurrentRowAndHideAfterTheLast) {
  game->_glass.resize(4);  // two rows
  Start({1, 0});
  EXPECT_TRUE(ButtonsShown());
  h.Click("rightButton");
  h.Seconds(1.3);
  EXPECT_NEAR(PlayerAt().x, Pane(1).GetTransform().Position().x, 1e-4f);
  // 1.3 + 1.0 = 2.3 s, just late enough for the next press to be accepted.
  h.Seconds(1.0);
  h.Click("leftButton");
  h.Seconds(1.3);
  EXPECT_NEAR(PlayerAt().z, Pane(2).GetTransform().Position().z, 1e-4f) << "row 1's left pane";
  EXPECT_NEAR(PlayerAt().x, Pane(2).GetTransform().Position().x, 1e-4f);
  double jumped = h.Now() - 1.3;
  ASSERT_TRUE(h.RunUntil([&] { return game->currentRow == 2; }));
  // Goes frame by frame to catch buttons that show for a single frame. The 6 s limit ends the loop
  // if no result comes, and the time check below then fails.
  while (h.Of("end").empty() && h.Now() < jumped + 6) {
    h.Frames(1);
    ASSERT_FALSE(h.IsShown("leftButton") || h.IsShown("rightButton"))
        << "no row left to address, at " << h.Now() - jumped << " s";
  }
  EXPECT_NEAR(h.Now() - jumped, 2.25 + 1.75, 0.03)
      << "the final jump from 2.25 s after the last press, the win 1.75 s later";
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
  Vec3 end = game->endPoint->GetTransform().Position();
  EXPECT_NEAR(PlayerAt().z, end.z, 1e-4f) << "the final jump";
}

TEST_F(BridgeTest, AWrongPaneShattersIntoFlyingShardsAndThePlayerFallsAndLoses) {
  Start({1, 0, 0, 0, 0, 0, 0, 0});
  float cameraFrom = CameraZ();
  h.TapObject(PaneName(0));
  ASSERT_TRUE(h.RunUntil([&] { return !h.Of("end").empty(); }, 2));
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});
  EXPECT_FALSE(Pane(0).ActiveSelf());
  SceneObject* broken = h.Find("Broken Glass", false);
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->GetTransform().LocalScale(), Pane(0).GetTransform().LocalScale());
  EXPECT_FALSE(ButtonsShown());
  Vec3 fellFrom = PlayerAt();
  std::vector<Vec3> shardsFrom;
  for (SceneObject* shard : broken->Children())
    shardsFrom.push_back(shard->GetTransform().Position());
  // With no shards the loop below would pass without checking anything.
  ASSERT_FALSE(shardsFrom.empty());

  h.Seconds(0.5);
  EXPECT_FALSE(Player().Get<Rigidbody>()->isKinematic);
  EXPECT_LT(PlayerAt().y, fellFrom.y - 0.5f) << "the player falls";
  for (size_t i = 0; i < shardsFrom.size(); ++i)
    EXPECT_NE(broken->Child(i)->GetTransform().Position(), shardsFrom[i]) << "shard " << i;
  EXPECT_NEAR(CameraZ(), cameraFrom, 1e-4f) << "the camera stays";

  // Nothing falls for ever: the depths below catch the player and every shard.
  h.Seconds(20);
  const float depthsTop = h.Find("Depths")->GetTransform().Position().y + 0.25f;
  // The margin of one unit allows for how a body lies; one that fell through would be far lower
  // after 20 s.
  EXPECT_GT(PlayerAt().y, depthsTop - 1) << "the player lies on the depths";
  for (SceneObject* shard : broken->Children())
    EXPECT_GT(shard->GetTransform().Position().y, depthsTop - 1) << shard->Name();
}

// The challenge timer may run out while a jump is in the air: the jump plays out, reporting
// nothing more.
struct TimedOut {
  const char* what;
  int rows;
  // May be shorter than the bridge, as {1} is for eight rows, because only row 0 is jumped.
  std::vector<int> sides;
  int press;
  bool reachesFarSide;
};

class BridgeTimedOutTest : public BridgeTest, public ::testing::WithParamInterface<TimedOut> {};

TEST_P(BridgeTimedOutTest, AJumpUnderWayWhenTheTimerEndsLandsButReportsNothing) {
  const TimedOut& c = GetParam();
  game->_glass.resize(static_cast<size_t>(2 * c.rows));
  Start(c.sides);
  h.TapObject(PaneName(c.press));
  // Still before the take-off at 0.5 s, so the whole flight happens after the end.
  h.Seconds(0.3);
  game->timer->StopTimer(false, true);  // what the timer's expiry does
  ASSERT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});
  // Reaches 4.8 s, beyond the 2.25 + 1.75 = 4 s that a final jump needs.
  h.Seconds(4.5);
  // The row counts on a wrong pane too.
  EXPECT_EQ(game->currentRow, 1) << "the jump landed";
  EXPECT_EQ(h.Of("end").size(), 1u);
  // A second result would be ignored and leave the count at one, so the log has to be checked as
  // well.
  EXPECT_FALSE(h.Logged("The challenge has already ended; ignoring a second result"));
  EXPECT_FALSE(ButtonsShown()) << "nothing to press after the end";
  if (c.reachesFarSide) {
    EXPECT_NEAR(PlayerAt().z, game->endPoint->GetTransform().Position().z, 1e-4f);
  } else {
    EXPECT_FALSE(Pane(c.press).ActiveSelf()) << "the pane still shatters";
  }
}

// The names become part of the test names, where GoogleTest accepts no spaces. In the second case
// the only row is also the last, so a safe landing leads on to the final jump.
INSTANTIATE_TEST_SUITE_P(Jumps, BridgeTimedOutTest,
                         ::testing::Values(TimedOut{"ontoAWrongPane", 8, {1}, 0, false},
                                           TimedOut{"ontoTheLastRow", 1, {1}, 1, true}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(BridgeTest, WithAnOddPaneTheLastOneBelongsToNoRow) {
  game->_glass.resize(5);
  Start({0, 0});
  EXPECT_EQ(game->choosedGlass, (std::vector<int>{0, 2}));
  h.TapObject(PaneName(4));
  EXPECT_FALSE(game->isMoving);
  for (int row = 0; row < 2; ++row) {
    h.Click("leftButton");
    ASSERT_TRUE(h.RunUntil([&] { return game->currentRow == row + 1; }, 3));
    // 1.75 + 0.6 s lets the next click through. After the last row there is no wait, so the
    // presses below come before the final jump starts.
    if (row == 0) h.Seconds(0.6);
  }
  EXPECT_EQ(State(), "Idle");
  // Called directly because the buttons are hidden by now. Index 2 * 2 + 0 = 4 does exist in the
  // list of five, so a check against the list's size would not refuse it.
  game->TryToMoveFromButtons(0);  // past the last row the left button would name pane 4
  h.TapObject(PaneName(4));
  h.Seconds(2.5);
  EXPECT_TRUE(Pane(4).ActiveSelf());
  EXPECT_NEAR(PlayerAt().z, game->endPoint->GetTransform().Position().z, 1e-4f)
      << "the final jump, not pane 4";
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
}

// Each row's side is a draw of its own: over enough seeds every sequence of three rows turns up.
class BridgeDrawTest : public test::EngineTest {};

TEST_F(BridgeDrawTest, EachRowIsDrawnOnItsOwnSoEverySequenceIsPossible) {
  SceneObject& object = engine.CreateObject("BridgeGame");
  BridgeGame& game = object.Add<BridgeGame>();
  for (int i = 0; i < 6; ++i) {
    SceneObject& pane = engine.CreateObject(PaneName(i));
    pane.Add<Renderer>(Primitive::Box, Color{0.7f, 0.9f, 1, 0.5f});
    game._glass.emplace_back(pane);
  }
  std::set<std::vector<int>> seen;
  for (uint64_t seed = 1; seed <= 64; ++seed) {
    engine.GetRandom().Seed(seed);
    // Emptied so that the size check counts this draw alone.
    game.choosedGlass.clear();
    game.ChooseRandomGlass();
    ASSERT_EQ(game.choosedGlass.size(), 3u);
    for (int r = 0; r < 3; ++r)
      ASSERT_EQ(game.choosedGlass[static_cast<size_t>(r)] / 2, r) << "row " << r << "'s own pane";
    seen.insert(game.choosedGlass);
  }
  // Two sides in three rows give 2 * 2 * 2 = 8 sequences. Sides tied to one another would give
  // fewer, however many seeds are tried.
  EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
}  // namespace bf
