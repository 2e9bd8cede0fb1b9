/*
 * Checks which colliders tell each other of an overlap, what a ray hits, how a character mover is
 * stopped and what a scene load leaves in the world. Logging behaviours on the objects append to a
 * list owned by the fixture, which they reach through one global pointer, and tests empty that
 * list between stages. The expected lists fix the order of the reports as well as their number, so
 * a change in delivery order fails these tests too.
 */
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bf {
namespace {

using test::PhysicsTest;

// EnterLog holds no link to the fixture, so the running test publishes its list here; null means
// that nobody is listening.
std::vector<std::string>* gEnters = nullptr;

// Notes "object<-other" for every trigger enter its object is told of.
class EnterLog : public Behaviour {
  BF_COMPONENT(EnterLog, Behaviour)
  void OnTriggerEnter(Collider& other) override {
    if (gEnters) gEnters->push_back(Name() + "<-" + other.Name());
  }
};

// Takes whatever enters out of play.
class Catcher : public Behaviour {
  BF_COMPONENT(Catcher, Behaviour)
  void OnTriggerEnter(Collider& other) override { other.Object().SetActive(false); }
};

class Triggers : public PhysicsTest {
 protected:
  Triggers() { gEnters = &enters; }
  // Runs before the list and the engine in the base class are destroyed, so an enter reported
  // during teardown finds null and is dropped instead of reaching a dead list.
  ~Triggers() override { gEnters = nullptr; }
  // Empties the list as it returns it, so the next check sees only what came since.
  std::vector<std::string> Take() { return std::exchange(enters, {}); }
  // A static trigger zone.
  SceneObject& Zone(const char* name, Vec3 at, Vec3 size) {
    SceneObject& o = Static(name, at, size);
    o.Get<BoxCollider>()->isTrigger = true;
    o.Add<EnterLog>();
    return o;
  }
  std::vector<std::string> enters;
};

using Log = std::vector<std::string>;

TEST_F(Triggers, ATweenedKinematicBodyEntersAStaticTriggerOnceUntilItLeavesAndComesBack) {
  Zone("zone", {0, 1, 0}, {2, 2, 2});
  Rigidbody& runner = Body("runner", {-5, 1, 0}, Vec3(0.5f));
  runner.isKinematic = true;
  runner.Object().Get<BoxCollider>()->isTrigger = true;  // a contestant's collider
  runner.Object().Add<EnterLog>();
  Frames(1);
  engine.Tweens().Move(runner.Object(), {0, 1, 0}, 1);
  Seconds(2);
  EXPECT_EQ(Take(), (Log{"zone<-runner", "runner<-zone"})) << "once on each side, zone first";
  engine.Tweens().Move(runner.Object(), {5, 1, 0}, 1);
  Seconds(2);
  EXPECT_EQ(Take(), Log{}) << "leaving tells nobody";
  engine.Tweens().Move(runner.Object(), {0, 1, 0}, 1);
  Seconds(2);
  EXPECT_EQ(Take(), (Log{"zone<-runner", "runner<-zone"})) << "back in: a new overlap";
}

// The player's front face meets the AI's at 12.5 when its centre is at 12, before its half-second
// tween ends. The marble's centre has to drop 2.75 to touch the top of the target, which takes
// about 0.75 s, so the player's pair comes first in the list.
TEST_F(Triggers, EveryPairingThatInvolvesABodyReports) {
  // A marble falling into a target zone.
  Zone("target", {0, 0.5f, 0}, {2, 1, 2});
  Ball("marble", {0, 4, 0}, 0.25f).Object().Add<EnterLog>();
  // A contestant's trigger (on a kinematic body) walking into a solid kinematic one.
  SceneObject& player = Body("player", {10, 1, 0}, Vec3(1)).Object();
  player.Get<Rigidbody>()->isKinematic = true;
  player.Get<BoxCollider>()->isTrigger = true;
  player.Add<EnterLog>();
  Rigidbody& other = Body("AI", {13, 1, 0}, Vec3(1));
  other.isKinematic = true;
  other.Object().Add<EnterLog>();
  // Two static colliders never report, whatever moves them.
  Zone("still zone", {-10, 0.5f, 0}, {2, 1, 2});
  SceneObject& crate = Static("crate", {-14, 0.5f, 0}, Vec3(1));
  crate.Add<EnterLog>();
  Frames(1);
  engine.Tweens().Move(player, {12.5f, 1, 0}, 0.5f);
  engine.Tweens().Move(crate, {-10, 0.5f, 0}, 0.5f);
  Seconds(2);
  // The player reaches the other contestant before the marble lands.
  EXPECT_EQ(Take(), (Log{"player<-AI", "AI<-player", "target<-marble", "marble<-target"}));
}

// The balls fall side by side from one height without touching each other, and are switched off
// while enters are being reported. Each ball carries a log of its own, so a report to an object
// that is already inactive would show up as an extra entry.
TEST_F(Triggers, HandlersMayDeactivateWhatTheyMeet) {
  SceneObject& zone = Zone("zone", {0, 1, 0}, {4, 2, 4});
  zone.Add<Catcher>();
  std::vector<Rigidbody*> falling;
  for (int i = 0; i < 3; ++i) {
    falling.push_back(&Ball("ball", {static_cast<float>(i) - 1, 3, 0}, 0.3f));
    falling.back()->Object().Add<EnterLog>();
  }
  Seconds(2);
  // The zone's own log comes before its catcher on the same object; the balls hear nothing
  // once caught.
  EXPECT_EQ(Take(), (Log{"zone<-ball", "zone<-ball", "zone<-ball"}));
  for (Rigidbody* b : falling)
    EXPECT_FALSE(b->Object().ActiveSelf());
}

// The floor's top is at 2.1, so a ball of radius 0.3 rests at 2.4, and at 0.3 on the ground. The
// ball already touches the floor when the flag is switched, and that contact counts as an enter.
TEST_F(Triggers, TheTriggerFlagSwitchedAtRunTimeMakesAColliderSolidOrNot) {
  SceneObject& floor = Static("floor", {0, 2, 0}, {4, 0.2f, 4});
  floor.Add<EnterLog>();
  Rigidbody& ball = Ball("ball", {0, 3, 0}, 0.3f);
  Seconds(2);
  EXPECT_NEAR(ball.GetTransform().Position().y, 2.4f, 0.02f) << "resting on the solid floor";
  EXPECT_EQ(Take(), Log{});
  floor.Get<BoxCollider>()->isTrigger = true;
  Seconds(2);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.3f, 0.02f) << "fell through to the ground";
  EXPECT_EQ(Take(), Log{"floor<-ball"}) << "the new trigger saw the ball it held";
  ball.GetTransform().SetPosition({0, 3, 0});
  floor.Get<BoxCollider>()->isTrigger = false;
  Seconds(2);
  EXPECT_NEAR(ball.GetTransform().Position().y, 2.4f, 0.02f) << "solid again";
}

// The boxes stand in a row along the ray at z = 2, 4, 6, 8 and 12; the first three are passed over
// as trigger, disabled and inactive. Changed flags and a moved object must show in the very next
// ray, with no frame in between, while the destroyed one is checked after a frame.
TEST_F(Triggers, ARayFindsTheNearestEnabledSolidColliderOfAnActiveObject) {
  Physics& physics = engine.GetPhysics();
  SceneObject& zone = Zone("zone", {0, 1, 2}, Vec3(1));
  SceneObject& off = Static("off", {0, 1, 4}, Vec3(1));
  off.Get<BoxCollider>()->enabled = false;
  SceneObject& hidden = Static("hidden", {0, 1, 6}, Vec3(1));
  hidden.SetActive(false);
  Rigidbody& contestant = Body("contestant", {0, 1, 8}, Vec3(1));
  contestant.isKinematic = true;
  Static("wall", {0, 1, 12}, Vec3(1));
  Frames(1);

  // The direction is not of unit length, yet range and distance are in world units: the
  // contestant's near face is at 8 - 0.5 = 7.5, so a range of 7 misses it.
  auto shoot = [&](float range) { return physics.Raycast({0, 1, 0}, {0, 0, 2}, range); };
  auto hit = shoot(100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "contestant");
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 7.5f, 1e-3f);
  EXPECT_FALSE(shoot(7)) << "out of range";

  contestant.Object().Get<BoxCollider>()->enabled = false;  // shot once: no second hit
  EXPECT_EQ(shoot(100)->collider->Name(), "wall");
  hidden.SetActive(true);
  EXPECT_EQ(shoot(100)->collider->Name(), "hidden");
  zone.Get<BoxCollider>()->isTrigger = false;  // the sniper variant makes contestants solid
  EXPECT_EQ(shoot(100)->collider->Name(), "zone");
  zone.GetTransform().SetPosition({5, 1, 2});  // moved by game code: the ray sees it moved
  EXPECT_EQ(shoot(100)->collider->Name(), "hidden");
  engine.Destroy(hidden);
  Frames(1);
  EXPECT_EQ(shoot(100)->collider->Name(), "wall");
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, -1}, 100)) << "nothing behind";
}

// The wall's face at 1.5 less the radius of 0.5 keeps the walker's centre at x = 1 or less. Move
// changes the transform at once, without a frame, and returns whether something was in the way.
// Along z the first move gives 1 and the ten diagonal ones 0.5 each, 6 in all, as only the part
// into the wall is lost.
TEST_F(Triggers, TheMoverSlidesAlongAWallInsteadOfPassingIt) {
  Static("wall", {2, 1, 0}, {1, 2, 20});  // its face at x = 1.5
  SceneObject& walker = engine.CreateObject("walker");
  walker.GetTransform().SetPosition({0, 1, 0});  // standing on the ground
  CharacterMover& mover = walker.Add<CharacterMover>(0.5f, 2);
  walker.Add<CapsuleCollider>(0.5f, 2.0f);  // its own collider never blocks it
  Frames(1);

  EXPECT_FALSE(mover.Move({0, 0, 1})) << "along the wall, nothing in the way";
  for (int i = 0; i < 10; ++i)
    mover.Move({0.5f, 0, 0.5f});  // diagonally into the wall
  Vec3 at = walker.GetTransform().Position();
  EXPECT_LE(at.x, 1.0f) << "never into the wall";
  EXPECT_GT(at.x, 0.95f) << "up against it";
  EXPECT_NEAR(at.z, 6, 0.1f) << "the move along the wall is kept";
  EXPECT_NEAR(at.y, 1, 1e-4f) << "the ground it stands on neither lifts nor stops it";
  EXPECT_TRUE(mover.Move({1, 0, 0}));
  EXPECT_LE(walker.GetTransform().Position().x, 1.0f);
  EXPECT_FALSE(mover.Move({-1, 0, 0})) << "free to step away";
  EXPECT_NEAR(walker.GetTransform().Position().x, 0, 0.02f);
}

// The three boxes lie one behind another on the ray: a, then b at z = 3, then keeper at z = 6. A
// leftover a would hide b, and keeper can be hit only once b is gone, so each name shows what left
// the world and what stayed.
TEST_F(Triggers, ASceneLoadReplacesTheWorldAndPersistentObjectsJoinTheNextOne) {
  SceneList scenes;
  scenes.Add({"A", [](Engine& e) { e.CreateObject("a").Add<BoxCollider>(); }});
  scenes.Add({"B", [](Engine& e) {
                SceneObject& b = e.CreateObject("b");
                b.GetTransform().SetPosition({0, 0, 3});
                b.Add<BoxCollider>();
              }});
  engine.SetSceneList(std::move(scenes));
  SceneObject& keeper = engine.CreateObject("keeper");
  keeper.GetTransform().SetPosition({0, 0, 6});
  keeper.Add<BoxCollider>();
  engine.MarkPersistent(keeper);
  auto firstHit = [&] {
    auto hit = engine.GetPhysics().Raycast({0, 0, -5}, {0, 0, 1}, 100);
    return hit ? hit->collider->Name() : "";
  };
  engine.LoadScene(0);
  Frames(1);
  EXPECT_EQ(firstHit(), "a");
  engine.LoadScene(1);
  Frames(1);
  EXPECT_EQ(firstHit(), "b");
  engine.Destroy(*engine.FindObjectByName("b"));
  Frames(1);
  EXPECT_EQ(firstHit(), "keeper");
}

}  // namespace
}  // namespace bf
