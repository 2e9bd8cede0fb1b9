#include <set>
#include <string>
#include <vector>

#include "minigames/shared/ai_controller.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"
#include "tests/minigames/shared/course_fixture.h"

namespace bf {
namespace {

using test::AI;
using test::Contestant;
using test::GameHarness;
using test::GameWith;
using test::StartRedLight;
using test::ThePlayer;
using test::UntilLight;

std::string StateOf(const Controller& c) {
  return c.MyAnimator()->CurrentState();
}

TEST(PlayerTest, APressHeldIntoRedKillsOnlyOnceTimeSinceRedReachesHalfASecond) {
  GameHarness h(GameWith("RedLight"));
  RedLightGame& game = StartRedLight(h);
  PlayerController& player = ThePlayer(h);
  test::PressScreen(h);
  ASSERT_TRUE(UntilLight(h, true));
  float before = 0;
  while (!player.IsDead()) {
    before = game.timeSinceRed;
    ASSERT_LT(before, 0.5f) << "still alive at " << before;
    h.Frames(1);
  }
  EXPECT_GE(game.timeSinceRed, 0.5f);
  EXPECT_LT(before, 0.5f);
  EXPECT_EQ(StateOf(player), "Death");
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});

  // Dead is final: presses and releases move nothing and strike no pose.
  Vec3 where = player.GetTransform().Position();
  size_t logged = h.logs.size();
  for (int i = 0; i < 3; ++i) {
    test::ReleaseScreen(h);
    h.Frames(1);
    test::PressScreen(h);
    h.Frames(1);
  }
  EXPECT_EQ(player.GetTransform().Position(), where);
  EXPECT_EQ(StateOf(player), "Death");
  for (size_t i = logged; i < h.logs.size(); ++i)
    EXPECT_NE(h.logs[i].rfind("Pose", 0), 0u) << h.logs[i];
  EXPECT_EQ(h.Of("end").size(), 1u);
}

TEST(PlayerTest, LettingGoWithinTheGraceStopsThePlayerInOneOfThreePoses) {
  GameHarness h(GameWith("RedLight"));
  RedLightGame& game = StartRedLight(h);
  PlayerController& player = ThePlayer(h);
  // The release of the starting tap came before the challenge started: it posed too.
  EXPECT_TRUE(h.Logged("Pose1") || h.Logged("Pose2") || h.Logged("Pose3"));
  std::set<std::string> poses;
  for (int i = 0; i < 40; ++i) {
    test::PressScreen(h);
    h.Frames(1);
    test::ReleaseScreen(h);
    h.Frames(1);
    poses.insert(StateOf(player));
  }
  EXPECT_EQ(poses, (std::set<std::string>{"Pose1", "Pose2", "Pose3"}));
  for (const std::string& line : h.logs)
    EXPECT_NE(line, "Pose4");

  test::PressScreen(h);
  ASSERT_TRUE(UntilLight(h, true));
  ASSERT_TRUE(h.RunUntil([&] { return game.timeSinceRed >= 0.4f; }, 1));
  test::ReleaseScreen(h);
  h.Frames(1);
  ASSERT_TRUE(h.RunUntil([&] { return game.timeSinceRed >= 2.0f || !game.redLight; }, 3));
  EXPECT_FALSE(player.IsDead());
  EXPECT_FALSE(player.IsMoving());
  EXPECT_EQ(StateOf(player).rfind("Pose", 0), 0u) << StateOf(player);
  EXPECT_TRUE(h.Of("end").empty());
}

// A press that begins on a button is the button's: it runs no one, and its release strikes no
// pose.
TEST(PlayerTest, APressBegunOnAButtonDoesNotRun) {
  GameHarness h(GameWith("RedLight"));
  StartRedLight(h);
  PlayerController& player = ThePlayer(h);
  Vec3 start = player.GetTransform().Position();
  size_t logged = h.logs.size();
  Vec2 button = h.engine.UI().RectOf(*h.Find("CrossPromoButton")).center;
  h.engine.Input().Press(0, button);
  h.Frames(1);
  h.engine.Input().Move(0, {540, 1400});
  h.Seconds(1);
  EXPECT_EQ(player.GetTransform().Position(), start);
  h.engine.Input().Release(0, {540, 1400});
  h.Frames(1);
  for (size_t i = logged; i < h.logs.size(); ++i)
    EXPECT_NE(h.logs[i].rfind("Pose", 0), 0u) << h.logs[i];
  test::PressScreen(h);
  h.Seconds(0.5);
  EXPECT_GT(player.GetTransform().Position().z, start.z) << "the next press runs";
}

TEST(PlayerTest, RunningIntoAComputerContestantThrowsItUpUnlessItIsDead) {
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead" : "standing");
    GameHarness h(GameWith("RedLight"));
    StartRedLight(h);
    PlayerController& player = ThePlayer(h);
    AIController& other = AI(h, 1);
    other.CanMove(false);
    other.StopMoving();
    if (dead) other.Die();
    Vec3 p = player.GetTransform().Position();
    other.GetTransform().SetPosition({p.x, 0, p.z + 1.2f});
    test::PressScreen(h);
    h.Seconds(0.7);
    test::ReleaseScreen(h);
    h.Seconds(1.5);
    EXPECT_EQ(h.Logged("Daaa"), !dead);
    EXPECT_FLOAT_EQ(other.GetTransform().Position().y, dead ? 0.0f : 15.0f);
    h.Seconds(3);
    EXPECT_FLOAT_EQ(other.GetTransform().Position().y, dead ? 0.0f : 15.0f) << "never lowered";
  }
}

// Plain challenge, the switch to red: each contestant draws 0 or 1. A 1 kills a runner within
// half a second and stops it a second later; a 0 stops it at once; a 1 for one standing kills
// nothing.
TEST(ComputerContestantTest, OnRedHalfTheRunnersDieAndTheOthersStop) {
  GameHarness h(GameWith("RedLight"));
  StartRedLight(h);
  h.Seconds(0.5);
  AIController& standing = AI(h, 3);
  standing.CanMove(false);
  standing.StopMoving();
  AIController& dead = AI(h, 5);
  dead.Die();
  // The dead draw nothing; the others, told in turn, draw 1 when their number is odd.
  for (int n = 1; n <= 48; ++n)
    if (n != 5) h.engine.GetRandom().QueueInt(n % 2);
  Vec3 deadAt = dead.GetTransform().Position();
  ASSERT_TRUE(UntilLight(h, true));
  h.Frames(1);
  EXPECT_FALSE(AI(h, 2).IsMoving()) << "stopped in the next frame";
  EXPECT_TRUE(AI(h, 1).IsMoving()) << "runs on until it falls";
  h.Seconds(0.51);
  for (int n = 1; n <= 48; ++n) {
    AIController& c = AI(h, n);
    bool dies = n % 2 == 1 && n != 3;  // 5 died before the red light
    EXPECT_EQ(c.IsDead(), dies) << n;
    EXPECT_FALSE(c.IsMoving()) << n;
  }
  EXPECT_EQ(StateOf(AI(h, 1)), "Death");
  EXPECT_EQ(StateOf(standing), "Idle");

  // The dead ignore the light from now on.
  ASSERT_TRUE(UntilLight(h, false, 6));
  h.Seconds(1.0);
  EXPECT_TRUE(AI(h, 2).IsMoving());
  EXPECT_EQ(dead.GetTransform().Position(), deadAt);
  EXPECT_EQ(StateOf(dead), "Death");
}

// Sniper challenge: everyone wants to run on into the red light (delay 1.0 s, quota 2), so the
// first three told who do not dance are marked and outlined, and the rest stop.
TEST(ComputerContestantTest, AtMostThreeAreMarkedPerRedPhaseAndNeverADancer) {
  GameHarness h(GameWith("Sniper"));
  StartRedLight(h);
  ShootEnemyManager& sniper = *ShootEnemyManager::Instance;
  AI(h, 1).StartDancing();
  AI(h, 2).StartDancing();
  for (int n = 1; n <= 12; ++n) {
    h.engine.GetRandom().QueueFloat(1.0f / 1.5f);
    h.engine.GetRandom().QueueInt(2);
  }
  ASSERT_TRUE(UntilLight(h, true));
  std::vector<SceneObject*> marked;
  for (const Ref<SceneObject>& m : sniper.enemiesToKill)
    marked.push_back(m.Get());
  EXPECT_EQ(marked,
            (std::vector<SceneObject*>{&Contestant(h, 3), &Contestant(h, 4), &Contestant(h, 5)}));
  for (int n = 1; n <= 12; ++n) {
    const Material& look = Contestant(h, n).Child(2)->Get<Renderer>()->material;
    bool outlined = n >= 3 && n <= 5;
    EXPECT_EQ(look.shader, outlined ? "outline" : "lit") << n;
    if (!outlined) continue;
    EXPECT_FLOAT_EQ(look.GetFloat("_OutlineWidth"), 0.1f);
    EXPECT_EQ(look.GetColor("_OutlineColorVertex"), (Color{1, 0, 0, 1}));
  }
  h.Frames(1);
  EXPECT_FALSE(AI(h, 6).IsMoving());
  h.Seconds(0.9);
  EXPECT_TRUE(AI(h, 4).IsMoving()) << "a marked one runs on for its delay";
  h.Seconds(0.2);
  EXPECT_FALSE(AI(h, 4).IsMoving()) << "and stops once it has passed";
  EXPECT_FALSE(AI(h, 4).IsDead());
}

}  // namespace
}  // namespace bf
