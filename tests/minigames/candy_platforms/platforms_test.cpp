/*
 * Plays the candy platforms level inside a simulated run of the game and checks how a row is
 * pressed, judged, carried forward and finished. Random draws are queued before the starting tap,
 * so the safe shape and the shuffle are known in advance. The tests then press platforms by name,
 * let simulated time pass, and compare positions, animator state, logs and "end" events. Row
 * changes are followed through the manager's currentNumberOfPlatforms, and its two platform lists
 * change roles at the change, so a platform must be looked up in the row where it is pressed.
 */
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/candy_platforms/jump_candy_platform_manager.h"
#include "minigames/candy_platforms/jump_to_controller.h"
#include "minigames/candy_platforms/move_to_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

// Candy platforms as the first level of the real game; rows of four seconds.
class PlatformsTest : public ::testing::Test {
 protected:
  // The manager and player are looked up only after the boot, because they belong to the level's
  // scene. Both pointers refer to objects inside h and are of use only while that scene is loaded.
  PlatformsTest() : h(Options()) {
    h.BootToFirstLevel();
    manager = h.engine.FindByType<JumpCandyPlatformManager>();
    player = manager->_player.Get();
  }

  static GameHarness::Options Options() {
    GameHarness::Options o;
    o.scenes = [](const BuildSettings& settings) {
      return test::ScenesNamed(settings, {"Startup", "CandyPlatforms", "Playground"});
    };
    return o;
  }

  // Queues draws: each row's safe shape, with the shuffle of four draws before every later
  // row's (all zero: the carried platforms keep their slots).
  void QueueRows(const std::vector<int>& safeShapes) {
    for (size_t i = 0; i < safeShapes.size(); ++i) {
      // The first row takes no shuffle, so {0, 2, 1} queues 0, then 0 0 0 0 2, then 0 0 0 0 1:
      // eleven draws. One draw too many or too few would shift every later row.
      if (i > 0)
        for (int d = 0; d < 4; ++d)
          h.engine.GetRandom().QueueInt(0);
      h.engine.GetRandom().QueueInt(safeShapes[i]);
    }
  }
  // Taps to start; returns the time the first row's countdown began.
  double Start(const std::vector<int>& safeShapes) {
    QueueRows(safeShapes);
    h.Tap(0.5f, 0.5f);
    // An ASSERT cannot be used here, since it returns without a value and this helper returns the
    // time.
    EXPECT_TRUE(h.RunUntil([&] { return manager->currentNumberOfPlatforms == 1; }, 1));
    return h.Now();
  }
  // The platform of the current row that has the shape.
  std::string Ahead(int shape) const {
    // The list is indexed by shape and is replaced at each row change, so the same shape names
    // another platform in the next row. Keep the returned name if the platform is needed later.
    return manager->_platforms[static_cast<size_t>(shape)]->Name();
  }
  void Press(const std::string& name) { h.TapObject(name); }
  Vec3 At() const { return player->GetTransform().Position(); }
  Vec3 PositionOf(const std::string& name) const { return h.Find(name)->GetTransform().Position(); }
  std::string State() const { return player->Object().Get<Animator>()->CurrentState(); }
  bool Running() const { return player->Object().Get<MoveToController>()->isRunning; }
  // The limit of six seconds leaves room for a whole four-second row. A failed ASSERT leaves only
  // this helper, and the calling test goes on.
  void WaitForRow(int row) {
    ASSERT_TRUE(h.RunUntil([&] { return manager->currentNumberOfPlatforms == row; }, 6));
  }

  GameHarness h;
  JumpCandyPlatformManager* manager = nullptr;
  JumpToController* player = nullptr;
};

TEST_F(PlatformsTest, TheFirstPressRunsAPressFromTheRowBehindJumpsASecondPressInTheRowRuns) {
  // Shape 0 is safe in the first row, so the player survives it only if the second press really
  // replaces the run towards shape 3.
  Start({0, 2, 1});
  float height = At().y;
  Press(Ahead(3));
  EXPECT_TRUE(Running());
  EXPECT_FALSE(player->isJumping);
  EXPECT_EQ(State(), "Running");
  Press(Ahead(0));  // a new run replaces the one under way
  h.Seconds(1.1);
  EXPECT_FALSE(Running());
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(At().x, PositionOf(Ahead(0)).x, 1e-4f);
  EXPECT_NEAR(At().z, PositionOf(Ahead(0)).z, 1e-4f);
  EXPECT_FLOAT_EQ(At().y, height) << "a run keeps the player's height";

  WaitForRow(2);
  h.Seconds(0.6);  // the row has risen
  std::string safe = Ahead(2);
  Press(safe);
  EXPECT_TRUE(player->isJumping);
  EXPECT_EQ(State(), "Jump");
  Press(Ahead(1));  // in the air: ignored, so that the player is judged where it lands
  EXPECT_EQ(manager->currentPlatformSelected->Name(), safe);
  h.Seconds(1.3);
  EXPECT_FALSE(player->isJumping);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(At().z, PositionOf(safe).z, 1e-4f);

  Press(Ahead(1));
  EXPECT_TRUE(Running()) << "along the row";
  EXPECT_FALSE(player->isJumping);
  // Shape 2 is safe in this row, so the player has to be back on it before the judging. The waits
  // of 0.6 and 1.3 seconds have used 1.9 of the row's four, which leaves about two for both runs.
  Press(safe);
  WaitForRow(3);
  EXPECT_FALSE(h.Logged("Fail"));
  EXPECT_TRUE(h.Of("end").empty());
}

// Without a press in the row the player is lost, even standing on the safe platform behind.
TEST_F(PlatformsTest, NoPressInTheRowLoses) {
  // Each case boots its own game, because the loss ends the run and the next case needs an
  // unplayed level.
  for (bool pressedTheFirstRow : {false, true}) {
    SCOPED_TRACE(pressedTheFirstRow ? "safe in the first row" : "no press at all");
    test::GameHarness fresh(Options());
    fresh.BootToFirstLevel();
    auto* m = fresh.engine.FindByType<JumpCandyPlatformManager>();
    auto* p = m->_player.Get();
    // Shape 1 is safe in both rows, so in the second case the player stands on a platform of the
    // right shape when it loses. Only the missing press can be the cause.
    fresh.engine.GetRandom().QueueInt(1);
    for (int d = 0; d < 4; ++d)
      fresh.engine.GetRandom().QueueInt(0);
    fresh.engine.GetRandom().QueueInt(1);
    fresh.Tap(0.5f, 0.5f);
    ASSERT_TRUE(fresh.RunUntil([&] { return m->currentNumberOfPlatforms == 1; }, 1));
    int rows = 1;
    if (pressedTheFirstRow) {
      fresh.TapObject(m->_platforms[1]->Name());
      ASSERT_TRUE(fresh.RunUntil([&] { return m->currentNumberOfPlatforms == 2; }, 5));
      rows = 2;
    }
    // With no press there is no selected platform to ask for, so the one under the player at the
    // start is found by name.
    SceneObject* under =
        pressedTheFirstRow ? m->currentPlatformSelected.Get() : fresh.Find("Platform 5");
    float underZ = under->GetTransform().Position().z;
    ASSERT_TRUE(fresh.RunUntil([&] { return !fresh.Of("end").empty(); }, 5));
    // The losing row change is still counted: 1 becomes 2 without a press, and 2 becomes 3 after
    // one.
    EXPECT_EQ(m->currentNumberOfPlatforms, rows + 1);
    EXPECT_EQ(fresh.Texts("end", "fail"), std::vector<std::string>{"true"});
    EXPECT_TRUE(fresh.Logged("Fail"));
    EXPECT_FALSE(p->Object().Get<Rigidbody>()->isKinematic);
    // Rows lie 3 apart, so 6 is two steps: one to the row ahead and one beyond it.
    EXPECT_NEAR(under->GetTransform().Position().z, underZ + 6, 1e-4f)
        << "carried from under the player to the row after the next";
    float y = p->GetTransform().Position().y;
    fresh.Seconds(0.5);
    EXPECT_LT(p->GetTransform().Position().y, y - 0.5f) << "falls";
    // Five seconds is longer than a row, so a countdown still running would have changed the row
    // by now.
    fresh.Seconds(5);
    EXPECT_EQ(m->currentNumberOfPlatforms, rows + 1) << "no row change after the loss";
    fresh.Seconds(15);
    EXPECT_GT(p->GetTransform().Position().y, fresh.Find("Floor")->GetTransform().Position().y)
        << "the floor far below catches the fall";
  }
}

TEST_F(PlatformsTest, TheCountdownShowsTheRowsSecondsDownToZeroAndTheFillEmpties) {
  double start = Start({0, 0});
  Press(Ahead(0));
  std::vector<std::string> shown;
  // Both start outside the range of a fill: -1 marks that none has been read yet, and 2 lets the
  // first comparison pass.
  float firstFill = -1, lastFill = 2;
  Label& text = *manager->_timeRemainingUIText;
  Image& fill = *manager->_timeRemainingUI;
  while (manager->currentNumberOfPlatforms == 1) {
    h.Frames(1);
    // The frame that changes the row belongs to the next countdown. Reading it would add that
    // row's text to the list and could break the check that the fill never grows.
    if (manager->currentNumberOfPlatforms != 1) break;
    // Only changes are kept, so the many frames that show the same second give one entry.
    if (shown.empty() || shown.back() != text.text) shown.push_back(text.text);
    if (firstFill < 0) firstFill = fill.fillAmount;
    EXPECT_LE(fill.fillAmount, lastFill);
    lastFill = fill.fillAmount;
  }
  EXPECT_NEAR(h.Now() - start, 4.0, 0.02);
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_GT(firstFill, 0.98f);
  EXPECT_LT(lastFill, 0.01f);
  h.Frames(2);
  EXPECT_EQ(text.text, "4") << "the next row's countdown";
}

// Entry i of the shuffle is the slot platform i of the new row takes: a permutation whatever
// the draws.
struct Shuffle {
  std::vector<int> draws;
  std::vector<int> posIds;
};

class PlatformsShuffleTest : public PlatformsTest, public ::testing::WithParamInterface<Shuffle> {};

TEST_P(PlatformsShuffleTest, TheRowBehindIsCarriedForwardShuffledAndRisesWhileTheUnsafeSink) {
  // Shape 2 is safe in the first row, and the shuffle for the second row follows. No safe shape is
  // queued for that second row, since the test stops before it is judged.
  h.engine.GetRandom().QueueInt(2);
  for (int d : GetParam().draws)
    h.engine.GetRandom().QueueInt(d);
  h.Tap(0.5f, 0.5f);
  ASSERT_TRUE(h.RunUntil([&] { return manager->currentNumberOfPlatforms == 1; }, 1));
  // These are copies, taken before the row change swaps the manager's own lists.
  std::vector<Ref<SceneObject>> ahead = manager->_platforms, behind = manager->_previousPlatforms;
  // The slots of the new row are those of the row ahead moved on by one step of 3 in z, measured
  // before anything sinks.
  std::vector<Vec3> slots;
  for (const Ref<SceneObject>& p : ahead)
    slots.push_back(p->GetTransform().Position() + Vec3(0, 0, 3));
  Press(Ahead(2));
  WaitForRow(2);

  EXPECT_EQ(manager->posIds, GetParam().posIds);
  EXPECT_EQ(manager->_platforms, behind) << "the row behind is the row ahead, index by shape";
  EXPECT_EQ(manager->_previousPlatforms, ahead);
  for (size_t i = 0; i < 4; ++i) {
    // With posIds {2, 0, 3, 1}, platform 0 is expected in slot 2 and platform 1 in slot 0.
    Vec3 slot = slots[static_cast<size_t>(GetParam().posIds[i])];
    Vec3 at = behind[i]->GetTransform().Position();
    EXPECT_NEAR(at.x, slot.x, 1e-4f) << "platform " << i;
    EXPECT_NEAR(at.z, slot.z, 1e-4f) << "platform " << i;
    // The height has a wider tolerance than x and z because the rise may already have begun in the
    // frame that is looked at.
    EXPECT_NEAR(at.y, slot.y - 0.5f, 0.02f) << "below at first";
  }
  h.Seconds(0.55);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(behind[i]->GetTransform().Position().y, slots[0].y, 1e-4f) << "risen";
    // Shape 2 was the safe one, so it keeps its height while the other three end half a unit
    // lower.
    float sunk = i == 2 ? 0.0f : -0.5f;
    EXPECT_NEAR(ahead[i]->GetTransform().Position().y, slots[0].y + sunk, 1e-4f)
        << "the row just left, platform " << i;
  }
}

// Each draw picks among the slots still free. For {2, 0, 1, 0}: index 2 of 0 1 2 3 is slot 2,
// index 0 of 0 1 3 is slot 0, index 1 of 1 3 is slot 3, and slot 1 is left, which gives {2, 0, 3,
// 1}.
INSTANTIATE_TEST_SUITE_P(Draws, PlatformsShuffleTest,
                         ::testing::Values(Shuffle{{0, 0, 0, 0}, {0, 1, 2, 3}},
                                           Shuffle{{3, 2, 1, 0}, {3, 2, 1, 0}},
                                           Shuffle{{1, 1, 1, 0}, {1, 2, 3, 0}},
                                           Shuffle{{2, 0, 1, 0}, {2, 0, 3, 1}}));

// The last row is judged like every other: only a player on its safe platform finishes.
TEST_F(PlatformsTest, TheLastRowIsJudgedBeforeTheFinish) {
  for (bool safe : {true, false}) {
    SCOPED_TRACE(safe ? "on the safe platform" : "on another");
    GameHarness run(Options());
    run.BootToFirstLevel();
    auto* m = run.engine.FindByType<JumpCandyPlatformManager>();
    // Set before the tap, so that the second row is the last one.
    m->maxNumberOfPlatforms = 2;
    // Shape 0 is safe in the first row, four zeros leave the slots as they are, and shape 3 is
    // safe in the last row. The run that should lose presses shape 1 there.
    for (int draw : {0, 0, 0, 0, 0, 3})
      run.engine.GetRandom().QueueInt(draw);
    run.Tap(0.5f, 0.5f);
    ASSERT_TRUE(run.RunUntil([&] { return m->currentNumberOfPlatforms == 1; }, 1));
    run.TapObject(m->_platforms[0]->Name());
    ASSERT_TRUE(run.RunUntil([&] { return m->currentNumberOfPlatforms == 2; }, 5));
    run.Seconds(0.6);
    run.TapObject(m->_platforms[safe ? 3 : 1]->Name());
    ASSERT_TRUE(run.RunUntil([&] { return m->currentNumberOfPlatforms == 3; }, 5));
    JumpToController& p = *m->_player;
    // Read after the judging and before the finish jump, so that the jump's length can be measured
    // from it.
    float z = p.GetTransform().Position().z;
    double finish = run.Now();
    ASSERT_TRUE(run.RunUntil([&] { return !run.Of("end").empty(); }, 3));
    EXPECT_EQ(run.Logged("Finish line"), safe);
    EXPECT_EQ(run.Logged("Fail"), !safe);
    EXPECT_EQ(run.Texts("end", "fail"), std::vector<std::string>{safe ? "false" : "true"});
    // A win is reported a second after the last row is judged, a loss at the judging itself.
    EXPECT_NEAR(run.Now() - finish, safe ? 1.0 : 0.0, 0.02);
    run.Seconds(1.0);
    if (safe) {
      EXPECT_NEAR(p.GetTransform().Position().z, z + JumpCandyPlatformManager::kRowStep, 1e-4f)
          << "the finish jump: a row on";
      EXPECT_TRUE(p.Object().Get<Rigidbody>()->isKinematic);
    } else {
      EXPECT_FALSE(p.Object().Get<Rigidbody>()->isKinematic) << "falls";
    }
  }
}

// Where a platform's candy lies on screen: the box round its corners as the camera sees them.
ScreenRect OnScreen(const Camera& camera, const SceneObject& platform) {
  const SceneObject& candy = *platform.Child(0);
  Vec3 centre = candy.GetTransform().Position();
  Vec3 half = candy.GetTransform().LocalScale() * 0.5f;
  // The bounds start inside out, so the first corner replaces both and no starting value is left
  // in the result.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        Vec2 p = camera.WorldToScreenPoint(centre + half * Vec3(x, y, z)).value();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
  // A ScreenRect is built from centre and size: corners (100, 200) and (300, 260) give centre
  // (200, 230) and size (200, 60).
  return {(lo + hi) * 0.5f, hi - lo};
}

// The start menu's call to tap and its instructions lie over neither row, nor over the
// menu's buttons.
TEST_F(PlatformsTest, TheCallToTapCoversNoPlatformAndNoButton) {
  ASSERT_TRUE(h.IsShown("tapToStart"));
  const Camera& camera = *Camera::Main(h.engine);
  for (const char* text : {"tapToStart", "instructionsText"}) {
    ScreenRect rect = h.engine.UI().RectOf(*h.Find(text));
    for (const auto* row : {&manager->_platforms, &manager->_previousPlatforms})
      for (const Ref<SceneObject>& platform : *row)
        EXPECT_FALSE(rect.Overlaps(OnScreen(camera, *platform)))
            << text << " over " << platform->Name();
    for (const char* button : {"shopButton", "playgroundButton", "soundButton", "TopBar"})
      EXPECT_FALSE(rect.Overlaps(h.engine.UI().RectOf(*h.Find(button))))
          << text << " over " << button;
  }
}

TEST_F(PlatformsTest, PressesAfterTheEndMoveNobody) {
  Start({1, 1});
  Press(Ahead(1));
  WaitForRow(2);
  h.Seconds(0.6);
  h.Game().EndGame(true);
  Vec3 before = At();
  // The row has risen, so these presses would move the player if the game were still on. A jump
  // lands within 1.3 seconds, so the wait of 1.5 would show one, and it ends before the row's four
  // seconds do.
  Press(Ahead(1));
  Press(Ahead(0));
  h.Seconds(1.5);
  EXPECT_EQ(At(), before);
  EXPECT_FALSE(player->isJumping || Running());
}

}  // namespace
}  // namespace bf
