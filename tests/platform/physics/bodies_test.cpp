/*
 * Puts rigid bodies into a real engine, runs frames and checks where they end up: falling,
 * rolling, resting, held, pushed, switched off or moved by game code. Each test sets a body up
 * through the fixture, advances time, then reads transform and velocity back, so the order of
 * setting, stepping and reading decides what is seen. Physics advances in steps of 0.02 s while
 * ordinary frames last 1/60 s, so a frame may hold no step; where one exact step matters, StepOnce
 * is used.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bf {
namespace {

using test::PhysicsTest;

// The first frame has no duration, so y is still exactly 4 when the clock is stopped. Half a
// second of free fall then covers about 1.2 units and reaches nearly 5 units per second, well past
// the bounds of 3.2 and -3. At rest the centre of the 1-unit box is 0.5 above the ground.
TEST_F(PhysicsTest, ABoxFallsOntoTheGroundAndRests) {
  Rigidbody& box = Body("box", {0, 4, 0}, Vec3(1));
  box.GetTransform().SetEulerAngles({0, 30, 0});
  Frames(1);
  engine.GetClock().SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(box.GetTransform().Position().y, 4) << "no steps while the time scale is 0";
  engine.GetClock().SetTimeScale(1);
  Seconds(0.5);
  EXPECT_LT(box.GetTransform().Position().y, 3.2f) << "it falls";
  EXPECT_LT(box.Velocity().y, -3);
  Seconds(3.5);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f) << "on the ground's top at y = 0";
  EXPECT_NEAR(box.GetTransform().Position().x, 0, 0.01f);
  EXPECT_NEAR(box.GetTransform().EulerAngles().y, 30, 0.5f) << "a flat landing does not turn it";
  EXPECT_LT(glm::length(box.Velocity()), 1e-3f);
}

TEST_F(PhysicsTest, ABallPushedAlongTheFloorSlowsAndStops) {
  Rigidbody& ball = Ball("marble", {0, 0.25f, -8}, 0.25f);
  Frames(1);
  ball.AddForce({0, 0, 400});  // the marble throw's strongest push, over one step
  StepOnce();
  float start = glm::length(ball.Velocity());
  // 400 × 0.02 s is a momentum of 8, which is a speed of 8 for a mass of 1; the margin leaves room
  // for what the floor and drag take in that step.
  EXPECT_NEAR(start, 8, 0.3f);
  Seconds(0.5);
  EXPECT_GT(glm::length(ball.Velocity()), 1) << "half a second later it still rolls";
  float before = ball.GetTransform().Position().z;
  Seconds(6);
  EXPECT_LT(glm::length(ball.Velocity()), 0.01f) << "it has come to rest";
  float travelled = ball.GetTransform().Position().z + 8;
  EXPECT_GT(travelled, 4);
  EXPECT_LT(travelled, 40);
  EXPECT_GT(ball.GetTransform().Position().z, before) << "forward, not back";
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f) << "rolling on the floor";
  EXPECT_NEAR(ball.GetTransform().Position().x, 0, 0.01f);
}

// A throw: a ball held still on the floor, let go and pushed along it over one step, rolls as
// far as the prediction says, whatever its size and speed.
TEST_F(PhysicsTest, RollDistanceIsHowFarAThrowFromRestRolls) {
  struct Throw {
    float radius, speed;
  };
  float x = 0;
  for (Throw t : {Throw{0.25f, 2}, Throw{0.25f, 6}, Throw{0.4f, 4}}) {
    // Earlier balls stay in the scene, so each round gets its own lane, at x = 3, 6 and 9.
    Rigidbody& ball = Ball("marble", {x += 3, t.radius, -20}, t.radius);
    ball.isKinematic = true;
    ball.angularDrag = 0.2f;
    Frames(2);
    float predicted = Physics::RollDistance(ball, t.radius, t.speed);
    ball.isKinematic = false;
    // A force acts for one step and changes the speed by force × step / mass, so dividing by the
    // step turns the wanted speed into a force. For a speed of 2 and a mass of 1 that is 2 / 0.02
    // = 100.
    ball.AddForce({0, 0, t.speed * ball.mass / Clock::kPhysicsStep});
    Seconds(8);
    ASSERT_LT(glm::length(ball.Velocity()), 0.01f) << "at rest";
    float rolled = ball.GetTransform().Position().z + 20;
    EXPECT_NEAR(rolled, predicted, 0.02f * predicted) << t.radius << " at " << t.speed;
  }
}

TEST_F(PhysicsTest, TheKinematicSwitchHoldsAndReleasesABodyAtAnyTime) {
  Rigidbody& body = Body("body", {0, 5, 0}, Vec3(0.5f));
  body.isKinematic = true;
  Seconds(1);
  EXPECT_EQ(body.GetTransform().Position().y, 5) << "kinematic: held where its object is";
  body.SetVelocity({3, 0, 0});
  body.AddForce({0, 1000, 0}, ForceMode::Impulse);
  EXPECT_EQ(body.Velocity(), Vec3(0)) << "a kinematic body ignores velocity and forces";

  body.isKinematic = false;  // the glass breaks
  Seconds(0.5);
  float y = body.GetTransform().Position().y;
  EXPECT_LT(y, 4.5f) << "falls from rest";
  EXPECT_NEAR(body.GetTransform().Position().x, 0, 1e-4f) << "the ignored push stays ignored";

  body.isKinematic = true;  // caught mid-flight
  Seconds(0.5);
  EXPECT_EQ(body.GetTransform().Position().y, y);
  EXPECT_EQ(body.Velocity(), Vec3(0));
  body.GetTransform().SetPosition({2, 3, 0});
  body.isKinematic = false;
  // Two frames hold at most two steps, about 0.4 units per second of fall, while the body was
  // falling at nearly 5 when it was caught, so -1 tells the two apart.
  Frames(2);
  EXPECT_NEAR(body.GetTransform().Position().x, 2, 1e-4f) << "released where it was put";
  EXPECT_GT(body.Velocity().y, -1) << "again from rest, not with the old fall speed";
}

// One step of a free body of mass 2 that starts at rest, without gravity.
struct OneStep {
  const char* what;
  Vec3 push;
  ForceMode mode;
  float drag;
  Vec3 velocity;  // after one step
};

class PushesTest : public PhysicsTest, public ::testing::WithParamInterface<OneStep> {};

// Only x and z are compared. The starting speed of 1 along z gives drag something to slow in the
// case without a push. The second step shows that a push is not applied again: a lasting force
// would reach 0.2 instead of staying at 0.1.
TEST_P(PushesTest, OneStepGivesTheVelocityItShould) {
  const OneStep& c = GetParam();
  Rigidbody& body = Body("body", {0, 10, 0}, Vec3(1));
  body.mass = 2;
  body.useGravity = false;
  body.drag = c.drag;
  Frames(1);
  body.SetVelocity({0, 0, 1});
  body.AddForce(c.push, c.mode);
  StepOnce();
  EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-4f) << c.what;
  EXPECT_NEAR(body.Velocity().z, c.velocity.z, 1e-4f) << c.what;
  StepOnce();
  EXPECT_NEAR(body.Velocity().x, c.velocity.x / (1 + c.drag * 0.02f), 1e-4f)
      << c.what << ": the push lasts one step";
}

// Worked by hand: 10 × 0.02 / 2 = 0.1 for the force, 10 / 2 = 5 for the impulse, which does not
// depend on the step length, and 1 / (1 + 5 × 0.02) = 1 / 1.1 for the drag.
INSTANTIATE_TEST_SUITE_P(
    Pushes, PushesTest,
    ::testing::Values(
        OneStep{"a force of 10 over 0.02 s on 2 kg", {10, 0, 0}, ForceMode::Force, 0, {0.1f, 0, 1}},
        OneStep{"an impulse of 10 on 2 kg", {10, 0, 0}, ForceMode::Impulse, 0, {5, 0, 1}},
        OneStep{"drag 5 divides by 1.1 a step", {0, 0, 0}, ForceMode::Force, 5, {0, 0, 1 / 1.1f}}));

TEST_F(PhysicsTest, GravityCanBeSwitchedOffAndMovePositionTakesAKinematicBodyAlong) {
  Rigidbody& floating = Body("floating", {0, 5, 0}, Vec3(1));
  floating.useGravity = false;
  Rigidbody& follower = Body("follower", {5, 1, 0}, Vec3(1));
  follower.isKinematic = true;
  Seconds(1);
  EXPECT_EQ(floating.GetTransform().Position().y, 5);
  // The move is carried out by the next physics step, so the transform still reads the old place
  // until StepOnce has run.
  follower.MovePosition({6, 1, 2});
  EXPECT_EQ(follower.GetTransform().Position(), Vec3(5, 1, 0)) << "not before the step";
  StepOnce();
  EXPECT_EQ(follower.GetTransform().Position(), Vec3(6, 1, 2));
  floating.useGravity = true;
  Seconds(0.5);
  EXPECT_LT(floating.GetTransform().Position().y, 4);
}

TEST_F(PhysicsTest, GameCodeMayPutAFallingBodyElsewhere) {
  Rigidbody& box = Body("box", {0, 20, 0}, Vec3(1));
  Seconds(0.5);
  Vec3 speed = box.Velocity();
  box.GetTransform().SetPosition({4, 30, 0});
  StepOnce();
  EXPECT_EQ(box.GetTransform().Position().x, 4) << "the body went where it was put";
  // Gravity is added to the speed first and the body then moves by the new speed: with speed.y =
  // -4.7 that is 30 + (-4.7 - 0.196) × 0.02, about 29.902.
  EXPECT_NEAR(box.GetTransform().Position().y, 30 + (speed.y - 9.81f * 0.02f) * 0.02f, 1e-3f)
      << "and fell on from there at the speed it had";
}

TEST_F(PhysicsTest, AKinematicBodyPushesADynamicOneOutOfItsWay) {
  Rigidbody& pusher = Body("pusher", {-2, 0.5f, 0}, Vec3(1));
  pusher.isKinematic = true;
  Rigidbody& crate = Body("crate", {0, 0.5f, 0}, Vec3(1));
  Seconds(1);  // the crate settles and sleeps
  engine.Tweens().Move(pusher.Object(), {1, 0.5f, 0}, 1);
  Seconds(1.5);
  // The pusher's centre stops at 1; half a unit of pusher and half a unit of crate put the crate's
  // centre at about 2, and 1.9 allows some slack.
  EXPECT_GT(crate.GetTransform().Position().x, 1.9f) << "woken and shoved ahead of the pusher";
}

TEST_F(PhysicsTest, ABodyRestingOnAStaticColliderFallsWhenItMovesAway) {
  // The shelf's top is at 3.1 and the box reaches 0.5 below its centre, hence 3.6. Moved to x = 5
  // the shelf spans 4 to 6, clear of the box.
  SceneObject& shelf = Static("shelf", {0, 3, 0}, {2, 0.2f, 2});
  Rigidbody& box = Body("box", {0, 3.6f, 0}, Vec3(1));
  Seconds(3);  // at rest, asleep
  EXPECT_NEAR(box.GetTransform().Position().y, 3.6f, 0.02f);
  shelf.GetTransform().SetPosition({5, 3, 0});
  Seconds(1);
  EXPECT_LT(box.GetTransform().Position().y, 2);
}

TEST_F(PhysicsTest, AChildColliderIsPartOfItsParentsBody) {
  // A body whose only collider is a child's box half a unit below the object.
  SceneObject& lamp = engine.CreateObject("lamp");
  lamp.GetTransform().SetPosition({0, 3, 0});
  Rigidbody& body = lamp.Add<Rigidbody>();
  SceneObject& foot = engine.CreateObject("foot", &lamp);
  foot.GetTransform().SetLocalPosition({0, -0.5f, 0});
  foot.Add<BoxCollider>(Vec3(1, 0.2f, 1));
  // The foot's underside lies 0.5 + 0.1 below the lamp, so the lamp settles at 0.6 and the foot's
  // centre at 0.1.
  Seconds(3);
  EXPECT_NEAR(body.GetTransform().Position().y, 0.6f, 0.02f) << "stands on its child's box";
  EXPECT_NEAR(foot.GetTransform().Position().y, 0.1f, 0.02f);
}

TEST_F(PhysicsTest, DeactivatedBodiesLeaveTheWorldAndComeBackAtRestWhereTheirObjectIs) {
  Rigidbody& box = Body("box", {0, 8, 0}, Vec3(1));
  Seconds(0.5);
  box.Object().SetActive(false);
  float y = box.GetTransform().Position().y;
  Seconds(1);
  EXPECT_EQ(box.GetTransform().Position().y, y);
  box.GetTransform().SetPosition({3, 8, 0});
  box.Object().SetActive(true);
  Frames(1);
  EXPECT_GT(box.Velocity().y, -1) << "from rest";
  Seconds(3);
  EXPECT_NEAR(box.GetTransform().Position().x, 3, 1e-3f);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

// Twelve boxes and balls dropped onto each other: every pose after three seconds.
std::vector<Vec3> DropPile(uint64_t seed) {
  // Each call builds its own scene, so two runs share no bodies or clock. The poses are copied out
  // as values because the bodies belong to the scene and end with it.
  test::PhysicsScene scene(seed);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    Vec3 at(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
            0.2f * static_cast<float>(i % 2));
    // Even numbers are boxes and odd ones balls, stacked from y = 1 to 13.1 with small sideways
    // offsets.
    bodies.push_back(i % 2 ? &scene.Ball("ball", at, 0.4f) : &scene.Body("box", at, Vec3(0.8f)));
    bodies.back()->GetTransform().SetEulerAngles({0, 17.0f * static_cast<float>(i), 0});
  }
  scene.Seconds(3);
  std::vector<Vec3> poses;
  for (Rigidbody* b : bodies) {
    poses.push_back(b->GetTransform().Position());
    poses.push_back(b->GetTransform().EulerAngles());
  }
  return poses;
}

TEST(PhysicsDeterminism, TwoRunsOfOneSceneGiveIdenticalPoses) {
  std::vector<Vec3> first = DropPile(1);
  std::vector<Vec3> second = DropPile(1);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i], second[i]) << "pose " << i;
  float spread = 0;
  // Positions sit at even indices and angles at odd ones, so a stride of two reads positions only.
  for (size_t i = 0; i < first.size(); i += 2)
    spread = std::max(spread, std::fabs(first[i].x));
  EXPECT_GT(spread, 0.5f) << "the pile really tumbled";
}

}  // namespace
}  // namespace bf
