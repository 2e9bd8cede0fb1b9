/*
 * Checks what reaching the finish does to the player and to computer contestants, and how
 * contestants run, on the fixture's bare course. Each case boots a fresh harness and starts the
 * challenge first. The finish tests then set a contestant on the line instead of waiting for a
 * run, and step frames so the contact is handled before the contestant's state and the recorded
 * end events are read.
 */
#include <string>
#include <vector>

#include "minigames/shared/ai_controller.h"
#include "tests/minigames/shared/course_fixture.h"

namespace bf {
namespace {

using test::Contestant;
using test::CourseGame;
using test::GameHarness;
using test::kFixtureFinishZ;
using test::StartRedLight;
using test::ThePlayer;

void PutAt(SceneObject& o, float z) {
  Vec3 p = o.GetTransform().Position();
  o.GetTransform().SetPosition({p.x, p.y, z});
}

TEST(FinishLineTest, ThePlayerCrossingWinsOnceAndASecondContactEndsNothingMore) {
  GameHarness h(CourseGame(false));
  StartRedLight(h);
  PlayerController& player = ThePlayer(h);
  PutAt(player.Object(), kFixtureFinishZ);
  h.Frames(2);
  EXPECT_TRUE(player.IsDancing());
  EXPECT_TRUE(player.finishedGame);
  EXPECT_EQ(player.MyAnimator()->CurrentState(), "Gangnam Style");
  EXPECT_NEAR(player.GetTransform().EulerAngles().y, 180, 1e-3) << "faces back down the course";
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});

  // Held presses move a dancer no more; out of the line and in again ends nothing.
  test::PressScreen(h);
  h.Frames(10);
  EXPECT_FLOAT_EQ(player.GetTransform().Position().z, kFixtureFinishZ);
  // The frames between the two moves let the exit register, so that the return counts as a new
  // contact.
  PutAt(player.Object(), 0);
  h.Frames(2);
  PutAt(player.Object(), kFixtureFinishZ);
  h.Frames(2);
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
  // A single end event could also mean that the manager turned a second result away, so its log
  // line must be absent too.
  EXPECT_FALSE(h.Logged("The challenge has already ended; ignoring a second result"))
      << "the second contact reached the game manager";
}

TEST(FinishLineTest, AComputerContestantFinishingEndsOnlyTheSniperChallengeAndOnlyWhenItIsTheLast) {
  for (bool sniper : {false, true}) {
    SCOPED_TRACE(sniper ? "sniper" : "plain");
    GameHarness h(CourseGame(sniper));
    StartRedLight(h);
    int count = sniper ? 12 : 48;
    // Leaves only contestants 1 and 2 running, so the second to finish is the last.
    for (int n = 3; n <= count; ++n)
      Contestant(h, n).Get<AIController>()->Die();
    PutAt(Contestant(h, 1), kFixtureFinishZ);
    h.Frames(2);
    EXPECT_TRUE(Contestant(h, 1).Get<AIController>()->IsDancing());
    EXPECT_TRUE(h.Of("end").empty()) << "contestant 2 still runs";
    PutAt(Contestant(h, 2), kFixtureFinishZ);
    h.Frames(2);
    if (sniper)
      EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
    else
      EXPECT_TRUE(h.Of("end").empty()) << "only the player's finish ends the plain challenge";
  }
}

TEST(ContestantTest, ContestantsRunAlongTheCourseWhicheverWayTheyFace) {
  GameHarness h(CourseGame(false));
  StartRedLight(h);
  PlayerController& player = ThePlayer(h);
  // Turned to face along x, the player would drift in x if running followed its facing.
  player.GetTransform().SetEulerAngles({0, 90, 0});
  Vec3 start = player.GetTransform().Position();
  test::PressScreen(h);
  h.Seconds(1.0);
  Vec3 moved = player.GetTransform().Position() - start;
  EXPECT_NEAR(moved.x, 0, 1e-4);
  // The 5% margin, 0.1 at a speed of 2, allows for a few frames' difference at the start.
  EXPECT_NEAR(moved.z, player.MoveSpeed * 1.0f, player.MoveSpeed * 0.05f);
  EXPECT_EQ(player.MyAnimator()->CurrentState(), "Running");
  EXPECT_TRUE(player.MyAnimator()->GetBool("running"));
  EXPECT_GE(player.MoveSpeed, 1.8f);
  EXPECT_LE(player.MoveSpeed, 2.5f);
  for (int n = 1; n <= 48; ++n)
    EXPECT_EQ(Contestant(h, n).Get<AIController>()->MoveSpeed, player.MoveSpeed) << n;
}

}  // namespace
}  // namespace bf
