/*
 * Plays the states of a small animation set on a figure with one bone, and reads the result back
 * from the bone. The pose functions turn time and "lean" into a turn or a shift, so a test can
 * check what a state was posed with without looking inside the animator. The fixture builds one
 * shared set, and Figure hangs a new animator on it. Tests run one frame first, then play states,
 * set parameters and let time pass.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

// The place of "lean" among the set's parameters. It has to follow the order in the fixture's
// constructor: "walking" is added first, "lean" second.
constexpr int kLean = 1;

// Turns bone 0 about y by 10 degrees for every second played, and moves it along x by the
// float "lean": the bone shows the time and the parameter it was posed with.
void Sweep(Rig& rig, const PoseInput& in) {
  rig.Turn(0, glm::angleAxis(glm::radians(10 * in.time), Vec3(0, 1, 0)));
  rig.Shift(0, {in.Float(kLean), 0, 0});
}
// Raises bone 0 by the time played; it ends, lying still, half a second in.
void Rise(Rig& rig, const PoseInput& in) {
  rig.Turn(0, kIdentityRotation);
  rig.Shift(0, {0, in.time, 0});
}

class AnimatorTest : public test::EngineTest {
 protected:
  AnimatorTest() : set(std::make_shared<AnimationSet>()) {
    int stand = set->AddState("Stand", Sweep);
    int walk = set->AddState("Walk", Sweep);
    // The third argument is the state's length. Stand and Walk are given none and run on, while
    // Fallen stops at 0.5 s.
    set->AddState("Fallen", Rise, 0.5f);
    int walking = set->AddBool("walking");
    set->AddFloat("lean");
    // While Stand plays, "walking" turning true leads to Walk, and the next line leads back.
    // Fallen is in neither list, so the bool cannot move the figure out of it.
    set->AddSwitch(walking, true, {stand}, walk);
    set->AddSwitch(walking, false, {walk}, stand);
  }

  Animator& Figure(const char* name = "figure") {
    SceneObject& root = engine.CreateObject(name);
    SceneObject& bone = engine.CreateObject("bone", &root);
    // The rest height of 1 is what Rise's shift is added to: 0.25 s into Fallen the bone is
    // expected at 1.25.
    bone.GetTransform().SetLocalPosition({0, 1, 0});
    auto& animator = root.Add<Animator>(set);
    animator.rig.Bind(0, bone);
    return animator;
  }
  static const Transform& Bone(const Animator& a) { return a.rig.Bone(0)->GetTransform(); }
  // The time the bone was last posed at, read back from its turn.
  static float PosedAt(const Animator& a) {
    // Undoes Sweep: a turn of 5 degrees reads as 0.5 s. It tells nothing in Fallen, where Rise
    // leaves the bone unturned.
    return glm::degrees(glm::angle(Bone(a).LocalRotation())) / 10;
  }

  std::shared_ptr<AnimationSet> set;
};

TEST_F(AnimatorTest, PlaysAStateAtOnceFromItsStartOnScaledTime) {
  Animator& a = Figure();
  // The first frame has a delta of zero, so it gets the animator going without adding to the
  // state's time.
  Frames(1);
  EXPECT_EQ(a.CurrentState(), "Stand") << "the first state is where it starts";
  Seconds(1);
  EXPECT_NEAR(PosedAt(a), 1.0f, 1e-3);

  a.Play("Walk");
  EXPECT_EQ(a.CurrentState(), "Walk");
  EXPECT_NEAR(PosedAt(a), 0.0f, 1e-3) << "posed at its start in the same call";
  Seconds(0.5);
  EXPECT_NEAR(a.StateTime(), 0.5f, 1e-3);
  a.Play("Walk");
  EXPECT_NEAR(PosedAt(a), 0.0f, 1e-3) << "playing the current state again restarts it";

  engine.GetClock().SetTimeScale(0);
  Seconds(1);
  EXPECT_NEAR(a.StateTime(), 0.0f, 1e-3) << "stands still while the game's time does";
  // At double speed the 0.25 s that follow count as 0.5 s of the state.
  engine.GetClock().SetTimeScale(2);
  Seconds(0.25);
  EXPECT_NEAR(PosedAt(a), 0.5f, 1e-3);
}

TEST_F(AnimatorTest, PlaybackModeHoldsThePoseUntilLeftThenRunsOnFromThere) {
  Animator& a = Figure();
  Frames(1);
  Seconds(0.5);
  a.EnterPlayback();
  EXPECT_TRUE(a.IsInPlayback());
  Quat held = Bone(a).LocalRotation();
  Seconds(1);
  EXPECT_EQ(Bone(a).LocalRotation(), held);
  EXPECT_NEAR(a.StateTime(), 0.5f, 1e-3);

  a.LeavePlayback();
  Seconds(0.5);
  // Half a second before the hold and half a second after it make 1.0; had the held second
  // counted, this would be 2.0.
  EXPECT_NEAR(PosedAt(a), 1.0f, 1e-3) << "the held second does not count";

  // A state played while held shows its start and holds it.
  a.EnterPlayback();
  a.Play("Fallen");
  Seconds(1);
  // Rise at time 0 adds nothing to the rest height of 1. Had time run on, the bone would be at
  // 1.5.
  EXPECT_FLOAT_EQ(Bone(a).LocalPosition().y, 1.0f);
}

TEST_F(AnimatorTest, AStateThatEndsHoldsItsLastPose) {
  Animator& a = Figure();
  Frames(1);
  a.Play("Fallen");
  Seconds(0.25);
  EXPECT_NEAR(Bone(a).LocalPosition().y, 1.25f, 1e-3);
  // One long frame past the end lands on the end, not beyond it.
  runtime.Frame(3.0);
  EXPECT_FLOAT_EQ(Bone(a).LocalPosition().y, 1.5f);
  Seconds(1);
  EXPECT_FLOAT_EQ(Bone(a).LocalPosition().y, 1.5f);
  EXPECT_EQ(a.CurrentState(), "Fallen");
}

TEST_F(AnimatorTest, ABoolSwitchesTheStateWhenItChangesInAStateThatListens) {
  Animator& a = Figure();
  Frames(1);
  EXPECT_FALSE(a.GetBool("walking"));
  // The switch happens inside the call: no frame runs before the new state is read.
  a.SetBool("walking", true);
  EXPECT_TRUE(a.GetBool("walking"));
  EXPECT_EQ(a.CurrentState(), "Walk");
  Seconds(0.5);
  a.SetBool("walking", true);
  EXPECT_NEAR(a.StateTime(), 0.5f, 1e-3) << "setting the same value again changes nothing";
  a.SetBool("walking", false);
  EXPECT_EQ(a.CurrentState(), "Stand");

  a.Play("Fallen");
  a.SetBool("walking", true);
  EXPECT_EQ(a.CurrentState(), "Fallen") << "no switch leads out of it";
  EXPECT_TRUE(a.GetBool("walking")) << "the value is kept all the same";
}

TEST_F(AnimatorTest, FloatsReachThePoseAndAreReadBack) {
  Animator& a = Figure();
  Frames(1);
  a.SetFloat("lean", -0.75f);
  EXPECT_FLOAT_EQ(a.GetFloat("lean"), -0.75f);
  Frames(1);
  EXPECT_FLOAT_EQ(Bone(a).LocalPosition().x, -0.75f);

  // A state that has ended is posed again when a parameter changes.
  a.Play("Fallen");
  Seconds(1);
  // Puts the bone where no pose would, so that finding it at 1.5 shows it was posed again. Rise
  // ignores "lean", but the change alone brings the new pose.
  a.rig.Bone(0)->GetTransform().SetLocalPosition({9, 9, 9});
  a.SetFloat("lean", 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(Bone(a).LocalPosition().y, 1.5f);
}

TEST_F(AnimatorTest, NamesTheSetLacksAreLoggedOnceEachAndChangeNothing) {
  Animator& a = Figure("a");
  Animator& b = Figure("b");
  Frames(1);
  a.Play("Dance");
  b.Play("Dance");
  a.SetBool("lean", true);  // a float, not a bool
  b.SetFloat("speed", 2);
  EXPECT_FLOAT_EQ(b.GetFloat("speed"), 0.0f);
  EXPECT_FALSE(a.GetBool("jumping"));
  EXPECT_FALSE(a.GetBool("jumping"));
  EXPECT_EQ(a.CurrentState(), "Stand");
  EXPECT_EQ(b.CurrentState(), "Stand");
  EXPECT_FLOAT_EQ(a.GetFloat("lean"), 0.0f);
  // Seven calls with wrong names leave four lines, in the order they first came up. "Dance" is
  // reported once for both animators, and setting and reading "speed" share one line.
  EXPECT_EQ(logs, (std::vector<std::string>{R"(Animator: no state "Dance")",
                                            R"(Animator: no bool parameter "lean")",
                                            R"(Animator: no float parameter "speed")",
                                            R"(Animator: no bool parameter "jumping")"}));
}

TEST_F(AnimatorTest, ABoneDestroyedUnderItIsSkipped) {
  Animator& a = Figure();
  Frames(1);
  // Destruction waits for the end of the frame, so the next line has to run before the rig's bone
  // reads as null.
  engine.Destroy(*a.rig.Bone(0));
  Frames(1);
  EXPECT_EQ(a.rig.Bone(0), nullptr);
  a.Play("Walk");
  Seconds(0.5);
  EXPECT_EQ(a.CurrentState(), "Walk");
}

}  // namespace
}  // namespace bf
