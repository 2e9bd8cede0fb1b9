/*
 * Drives the tween service through whole engine frames and checks what tweens do to objects and
 * when their callbacks run. A test creates tweens on one of two shared objects, steps a fixed
 * number of frames with Run, then reads transforms, recorded values or counters. The first groups
 * cover timing, the kinds of tween and loops; the later ones cover killing, pausing and destroying
 * by target, the handle, and callbacks that change the service while it is updating. Frame counts
 * carry the meaning: at 60 frames a second, a one-second tween ends in its 60th frame.
 */
#include "platform/tween/tween_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"

namespace bf {
namespace {

constexpr double kFrame = 1.0 / 60;

// Runs a callback from inside the frame, the way game code creates tweens.
class FrameHook : public Behaviour {
  BF_COMPONENT(FrameHook, Behaviour)
  std::function<void()> onFrame;
  void OnFrame() override {
    // Calling an empty std::function throws, so a hook without a callback must be passed over.
    if (onFrame) onFrame();
  }
};

// Angles read back from a rotation are in [0, 360); the needle's are easier to read signed.
float Signed(float degrees) {
  // 320 becomes -40, while exactly 180 stays 180.
  return degrees > 180 ? degrees - 360 : degrees;
}

bool SameRotation(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between them, so this bound accepts a difference of about half
  // a degree. Both must have unit length.
  return std::fabs(glm::dot(a, b)) > 1 - 1e-5f;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Members are built in the order they are declared, and each of these needs one above it: the
// runtime takes the preferences, the engine comes from the runtime, and the tweens and objects
// come from the engine.
class TweenServiceTest : public ::testing::Test {
 protected:
  // The first frame gets a full time step too, so n frames on a new engine are n/60 s of tween
  // time.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      runtime.Frame(kFrame);
  }
  double Now() const { return engine.GetClock().Time(); }
  Transform& TransformOf(SceneObject& o) { return o.GetTransform(); }

  MemoryPreferencesStore prefs;
  Runtime runtime{prefs};
  Engine& engine = runtime.GetEngine();
  TweenService& tweens = engine.Tweens();
  SceneObject& object = engine.CreateObject("object");
  SceneObject& other = engine.CreateObject("other");
};

// --- timing ---

TEST_F(TweenServiceTest, DelayedCallMadeInAFrameFiresWhenGameTimeHasMovedOnByItsDelay) {
  // Moves the clock away from zero, so a delay measured from the start of the game instead of from
  // the call would fail.
  Run(10);
  double madeAt = -1;
  double firedAt = -1;
  auto& hook = object.Add<FrameHook>();
  hook.onFrame = [&] {
    // OnFrame runs in each frame, but the call must be made only once.
    if (madeAt >= 0) return;
    madeAt = Now();
    tweens.DelayedCall(object, 2.0f, [&] { firedAt = Now(); });
  };
  Run(200);
  ASSERT_GE(madeAt, 0);
  EXPECT_NEAR(firedAt - madeAt, 2.0, 1e-6);
}

// The expected frame is fps * (delay + duration), for instance 60 * (0.5 + 0.25) = 45. A duration
// of 0 makes the tween complete as soon as its delay is over.
TEST_F(TweenServiceTest, CompletesOnTheFrameItsDelayAndDurationAddUpTo) {
  struct Case {
    int fps;
    float delay;
    float duration;
    int frames;
  };
  // At 50 fps the frame time rounds down as a float, so the frames fall just short.
  for (Case c : {Case{60, 0, 1, 60}, Case{60, 1, 1, 120}, Case{60, 2, 0, 120},
                 Case{60, 0, 59, 3540}, Case{60, 0.5f, 0.25f, 45}, Case{50, 0, 1, 50},
                 Case{50, 2, 0, 100}, Case{50, 0, 59, 2950}}) {
    SCOPED_TRACE(testing::Message()
                 << c.fps << " fps, delay " << c.delay << ", duration " << c.duration);
    int completions = 0;
    tweens.Value(object, 0, 1, c.duration, [](float) {}).SetDelay(c.delay).OnComplete([&] {
      ++completions;
    });
    // Stops one frame short, so that the next single frame has to be the one that completes.
    for (int i = 0; i < c.frames - 1; ++i)
      runtime.Frame(1.0 / c.fps);
    EXPECT_EQ(completions, 0);
    runtime.Frame(1.0 / c.fps);
    EXPECT_EQ(completions, 1);
    // A few frames more show that completion does not repeat.
    Run(5);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenServiceTest, ValueTweenStepsDownAndEndsExactlyOnItsEndValue) {
  std::vector<std::string> events;
  std::vector<float> values;
  float lastProgress = -1;
  bool progressRose = true;
  tweens.Value(object, 59, 0, 59, [&](float v) { values.push_back(v); })
      .OnStep([&](float p) {
        progressRose = progressRose && p > lastProgress;
        lastProgress = p;
        events.push_back("step");
      })
      .OnComplete([&] { events.push_back("complete"); });
  // The tween needs 59 * 60 = 3540 frames. The 60 extra ones would add to the lists if it went on
  // after its end.
  Run(3600);

  ASSERT_EQ(values.size(), 3540u);
  // The value falls by 1 a second, so the first update already stands one frame below 59, and 59
  // itself is never reported.
  EXPECT_NEAR(values.front(), 59.0f - 1.0f / 60, 1e-4f);
  for (size_t i = 1; i < values.size(); ++i)
    ASSERT_LT(values[i], values[i - 1]) << i;
  EXPECT_EQ(values.back(), 0.0f);
  EXPECT_TRUE(progressRose);
  EXPECT_EQ(lastProgress, 1.0f);
  // 3540 steps and one completion. Index 3539 is the last step, so the completion comes after it.
  ASSERT_EQ(events.size(), 3541u);
  EXPECT_EQ(events[3539], "step");
  EXPECT_EQ(events.back(), "complete");
}

TEST_F(TweenServiceTest, StartValueIsReadWhenTheDelayEndsNotWhenTheTweenIsMade) {
  tweens.MoveX(object, 10, 1).SetDelay(1);
  Run(30);
  TransformOf(object).SetPosition({5, 1, 0});  // moved by someone else during the delay
  // The first 30 frames use up the delay and the other 30 are half of the move. From 5 to 10 that
  // is 7.5; a start read when the tween was made would give 5.
  Run(30 + 30);
  EXPECT_NEAR(TransformOf(object).Position().x, 7.5f, 1e-3f);
  EXPECT_EQ(TransformOf(object).Position().y, 1.0f);
  Run(30);
  EXPECT_EQ(TransformOf(object).Position().x, 10.0f);
}

TEST_F(TweenServiceTest, TimeScaleZeroHoldsTweensAndDelayedCalls) {
  bool called = false;
  tweens.DelayedCall(object, 1, [&] { called = true; });
  tweens.MoveX(other, 1, 1);
  // Half of both one-second waits has passed when time stops, so 30 more frames are needed
  // afterwards, and the 29 below must not be enough.
  Run(30);
  float x = TransformOf(other).Position().x;
  engine.GetClock().SetTimeScale(0);
  Run(600);
  EXPECT_FALSE(called);
  EXPECT_EQ(TransformOf(other).Position().x, x);
  engine.GetClock().SetTimeScale(1);
  Run(29);
  EXPECT_FALSE(called);
  Run(1);
  EXPECT_TRUE(called);
  EXPECT_EQ(TransformOf(other).Position().x, 1.0f);
}

// --- the kinds of tween ---

TEST_F(TweenServiceTest, EachKindReachesItsEndValue) {
  // A rotated, shifted parent makes world and local values differ.
  SceneObject& parent = engine.CreateObject("parent");
  // With the 90 degree turn about y, a local (x, y, z) lands at (10 + z, y, -x) in the world, so
  // (1, 2, 3) becomes (13, 2, -1).
  TransformOf(parent).SetPosition({10, 0, 0});
  TransformOf(parent).SetEulerAngles({0, 90, 0});
  // start makes one tween of a second on a fresh child, and check runs 60 frames later.
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> start;
    std::function<void(SceneObject&)> check;
  };
  const Color red{1, 0, 0, 1};
  std::vector<Case> cases = {
      {"Move",
       [&](SceneObject& o) {
         tweens.Move(o, {0, 5, 0}, 1);
       },
       [](SceneObject& o) {
         // World positions go through the parent's rotation and back, which costs some rounding,
         // so they are compared with a tolerance. Local ones must match exactly.
         ExpectNear(o.GetTransform().Position(), {0, 5, 0});
       }},
      {"MoveLocal",
       [&](SceneObject& o) {
         tweens.MoveLocal(o, {0, 5, 0}, 1);
       },
       [](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalPosition(), Vec3(0, 5, 0)); }},
      {"MoveX keeps the other world axes", [&](SceneObject& o) { tweens.MoveX(o, 4, 1); },
       [](SceneObject& o) {
         // World x lies along the parent's local z here: going from 13 to 4 takes the child's
         // local z from 3 to -6, while world y and z stay.
         ExpectNear(o.GetTransform().Position(), {4, 2, -1});
       }},
      {"MoveY", [&](SceneObject& o) { tweens.MoveY(o, 4, 1); },
       [](SceneObject& o) {
         ExpectNear(o.GetTransform().Position(), {13, 4, -1});
       }},
      {"MoveZ", [&](SceneObject& o) { tweens.MoveZ(o, 4, 1); },
       [](SceneObject& o) {
         ExpectNear(o.GetTransform().Position(), {13, 2, 4});
       }},
      {"MoveLocalX", [&](SceneObject& o) { tweens.MoveLocalX(o, 4, 1); },
       [](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalPosition(), Vec3(4, 2, 3)); }},
      {"MoveLocalY", [&](SceneObject& o) { tweens.MoveLocalY(o, 4, 1); },
       [](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalPosition(), Vec3(1, 4, 3)); }},
      {"MoveLocalZ", [&](SceneObject& o) { tweens.MoveLocalZ(o, 4, 1); },
       [](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalPosition(), Vec3(1, 2, 4)); }},
      {"Rotate",
       [&](SceneObject& o) {
         tweens.Rotate(o, {0, 0, 30}, 1);
       },
       [](SceneObject& o) {
         // The parent's 90 degrees have to be undone for the world rotation to come out as asked.
         // The local variant below ignores the parent.
         EXPECT_TRUE(SameRotation(o.GetTransform().Rotation(), EulerDegrees({0, 0, 30})));
       }},
      {"RotateLocal",
       [&](SceneObject& o) {
         tweens.RotateLocal(o, {0, 0, 30}, 1);
       },
       [](SceneObject& o) {
         EXPECT_TRUE(SameRotation(o.GetTransform().LocalRotation(), EulerDegrees({0, 0, 30})));
       }},
      {"Scale",
       [&](SceneObject& o) {
         // A different number on each axis, one of them zero, shows up mixed axes or a uniform
         // scale.
         tweens.Scale(o, {1.5f, 2, 0}, 1);
       },
       [](SceneObject& o) { EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(1.5f, 2, 0)); }},
      {"MaterialColor",
       [&](SceneObject& o) {
         // Add returns the new component, so the tween writes to the same material that the check
         // reads back.
         tweens.MaterialColor(o, o.Add<Renderer>(Primitive::Box, Color{}).material, red, 1);
       },
       [&](SceneObject& o) { EXPECT_EQ(o.Get<Renderer>()->material.color, red); }},
      {"ImageColor", [&](SceneObject& o) { tweens.ImageColor(o.Add<Image>(), red, 1); },
       [&](SceneObject& o) { EXPECT_EQ(o.Get<Image>()->color, red); }},
      {"Fill",
       [&](SceneObject& o) {
         auto& image = o.Add<Image>();
         image.fillAmount = 0.9f;
         tweens.Fill(image, 0.1f, 1);
       },
       // 0.9 + (0.1 − 0.9) rounds off 0.1 as a float
       [](SceneObject& o) { EXPECT_EQ(o.Get<Image>()->fillAmount, 0.1f); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own child, so values left by an earlier tween cannot carry over.
    SceneObject& child = engine.CreateObject(c.name, &parent);
    TransformOf(child).SetLocalPosition({1, 2, 3});  // world (13, 2, -1)
    c.start(child);
    Run(60);
    c.check(child);
  }
}

TEST_F(TweenServiceTest, RotationTurnsTheShorterWayThroughZero) {
  // The reward needle: 0 to −40, then −40 to +40, which must sweep through 0, not 180.
  std::vector<float> first, second;
  // Started from the completion of the first sweep, the second takes its first step in the
  // following frame, so the two lists do not overlap.
  tweens.RotateLocal(object, {0, 0, -40}, 1)
      .OnStep([&](float) { first.push_back(Signed(TransformOf(object).LocalEulerAngles().z)); })
      .OnComplete([&] {
        tweens.RotateLocal(object, {0, 0, 40}, 1).OnStep([&](float) {
          second.push_back(Signed(TransformOf(object).LocalEulerAngles().z));
        });
      });
  // Two sweeps of 60 frames and ten to spare, in which neither list may grow.
  Run(130);

  ASSERT_EQ(first.size(), 60u);
  ASSERT_EQ(second.size(), 60u);
  for (size_t i = 1; i < first.size(); ++i)
    ASSERT_LT(first[i], first[i - 1]) << i;
  for (size_t i = 1; i < second.size(); ++i)
    ASSERT_GT(second[i], second[i - 1]) << i;
  EXPECT_NEAR(first.back(), -40, 1e-3f);
  // The 30th of 60 steps: -40 + 80 / 2 = 0.
  EXPECT_NEAR(second[29], 0, 1e-2f);  // the middle of the sweep
  EXPECT_NEAR(second.back(), 40, 1e-3f);
}

TEST_F(TweenServiceTest, RotationPastAHalfTurnGoesTheOtherWayRound) {
  float halfWay = -1;
  tweens.RotateLocal(object, {0, 0, 270}, 1).OnStep([&](float p) {
    // Step 30 of 60 must give exactly 0.5. If it did not, halfWay would stay -1 and the check
    // below would fail.
    if (p == 0.5f) halfWay = TransformOf(object).LocalEulerAngles().z;
  });
  Run(60);
  // 270 is reached by turning back 90 degrees, so half way is -45, read as 315. Turning forwards
  // would give 135.
  EXPECT_NEAR(halfWay, 315, 1e-2f);
  EXPECT_NEAR(TransformOf(object).LocalEulerAngles().z, 270, 1e-3f);
}

TEST_F(TweenServiceTest, TurnByAFullTurnAboutTheLocalAxisComesBackToItsStart) {
  TransformOf(object).SetLocalEulerAngles({30, 0, 0});  // local y is tilted off world y
  Quat start = TransformOf(object).LocalRotation();
  // Start and end are the same rotation, so blending between the two would not move at all. The
  // half-way check shows that the angle itself is tweened.
  tweens.TurnBy(object, {0, 1, 0}, 360, 1);
  Run(30);
  // Multiplying on the right turns about the object's own tilted axis; on the left it would be the
  // parent's y.
  Quat halfWay = start * glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0));
  EXPECT_TRUE(SameRotation(TransformOf(object).LocalRotation(), halfWay));
  Run(30);
  EXPECT_TRUE(SameRotation(TransformOf(object).LocalRotation(), start));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, TurnByPingPongSweepsBetweenItsEnds) {
  // The doll's head: from 135 degrees, 45 further and back, for ever.
  TransformOf(object).SetLocalEulerAngles({0, 135, 0});
  // One sweep is 90 frames, so 45 frames give 135 + 22.5 = 157.5 and 90 give 180.
  tweens.TurnBy(object, {0, 1, 0}, 45, 1.5f).SetLoops(-1, LoopType::Yoyo);
  Run(45);
  EXPECT_NEAR(TransformOf(object).LocalEulerAngles().y, 157.5f, 0.05f);
  Run(45);
  EXPECT_NEAR(TransformOf(object).LocalEulerAngles().y, 180.0f, 0.05f);
  // Nine more sweeps make ten in all, an even number, which ends at the start angle.
  Run(90 * 9);
  EXPECT_NEAR(TransformOf(object).LocalEulerAngles().y, 135.0f, 0.05f);
}

// --- loops ---

TEST_F(TweenServiceTest, EndlessPingPongGoesThereAndBackEverySecond) {
  bool completed = false;
  tweens.Scale(object, Vec3(1.15f), 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    completed = true;
  });
  struct Sample {
    int frame;
    float scale;
  };
  int at = 0;
  // A trip there and back is 120 frames. Frame 180 is the end of a way out, and frame 36000 the
  // end of the 300th return.
  for (Sample s : {Sample{30, 1.075f}, Sample{60, 1.15f}, Sample{90, 1.075f}, Sample{120, 1.0f},
                   Sample{180, 1.15f}, Sample{60 * 600, 1.0f}}) {
    Run(s.frame - at);
    at = s.frame;
    SCOPED_TRACE(s.frame);
    ExpectNear(TransformOf(object).LocalScale(), Vec3(s.scale), 1e-3f);
  }
  EXPECT_FALSE(completed);
}

TEST_F(TweenServiceTest, LoopsCarryTheOvershootOfUnevenFrames) {
  float value = -1;
  tweens.Value(object, 0, 1, 1, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
  // Frames of 0.4 s do not meet the loop's ends. At 1.2 s the value must be 0.8, the 0.2 left over
  // being spent on the way back; dropping it would give 1 and a growing lag.
  for (int i = 1; i <= 20; ++i) {
    runtime.Frame(0.4);
    double t = 0.4 * i;
    double phase = std::fmod(t, 2.0);
    SCOPED_TRACE(t);
    EXPECT_NEAR(value, phase <= 1 ? phase : 2 - phase, 1e-4);
  }
}

TEST_F(TweenServiceTest, FiniteLoopsEndOnTheLastLoopsEnd) {
  struct Case {
    int loops;
    LoopType type;
    float end;
  };
  // A ping-pong ends at its start value after an even number of loops and at its end value after
  // an odd one.
  for (Case c :
       {Case{3, LoopType::Restart, 1}, Case{2, LoopType::Yoyo, 0}, Case{3, LoopType::Yoyo, 1}}) {
    SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : ""));
    float value = -1;
    int completions = 0;
    std::vector<float> progressAtLoopStarts;
    float lastProgress = 0;
    tweens.Value(object, 0, 1, 1, [&](float v) { value = v; })
        .SetLoops(c.loops, c.type)
        .OnStep([&](float p) {
          // Progress rises within a loop, so a drop marks the first step of a new one. Three loops
          // give two such drops.
          if (p < lastProgress) progressAtLoopStarts.push_back(p);
          lastProgress = p;
        })
        .OnComplete([&] { ++completions; });
    Run(60 * c.loops - 1);
    EXPECT_EQ(completions, 0);
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.end);
    // The progress restarts with every loop, carrying only the frame's overshoot.
    ASSERT_EQ(progressAtLoopStarts.size(), static_cast<size_t>(c.loops - 1));
    for (float p : progressAtLoopStarts)
      EXPECT_LT(p, 1e-4f);
  }
}

// --- management by target ---

TEST_F(TweenServiceTest, KillAllDropsEveryTweenAndDelayedCallWithoutCompletions) {
  int completions = 0;
  tweens.DelayedCall(object, 1, [&] { ++completions; });
  tweens.MoveX(object, 10, 1).OnComplete([&] { ++completions; });
  // Still in its delay when everything is killed, so waiting tweens are covered as well as running
  // ones.
  tweens.Value(other, 0, 1, 1, [](float) {}).SetDelay(3).OnComplete([&] { ++completions; });
  Run(30);
  float x = TransformOf(object).Position().x;
  tweens.KillAll();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Five seconds, longer than the four the slowest of these would have needed.
  Run(300);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TransformOf(object).Position().x, x);
}

TEST_F(TweenServiceTest, KillByTargetLeavesOtherTargetsAlone) {
  std::vector<std::string> completed;
  tweens.MoveX(object, 10, 1).OnComplete([&] { completed.push_back("move"); });
  tweens.Scale(object, Vec3(2), 1).SetDelay(5).OnComplete([&] { completed.push_back("scale"); });
  tweens.DelayedCall(object, 1, [&] { completed.push_back("call"); });
  tweens.DelayedCall(other, 1, [&] { completed.push_back("other"); });
  Run(30);

  tweens.Kill(object);
  // Carries time to 1.5 s, past the moment when the move and the call on the first object were
  // due.
  Run(60);
  EXPECT_EQ(completed, std::vector<std::string>{"other"});
  EXPECT_NEAR(TransformOf(object).Position().x, 5, 1e-3f);
}

TEST_F(TweenServiceTest, KillByTargetWithCompleteAppliesEndValuesAndCallsCompletions) {
  std::vector<std::string> completed;
  tweens.MoveX(object, 10, 1).OnComplete([&] { completed.push_back("move"); });
  // Still in its delay: its start is read on the spot, then it ends.
  tweens.Scale(object, Vec3(2), 1).SetDelay(5).OnComplete([&] { completed.push_back("scale"); });
  tweens.DelayedCall(object, 1, [&] { completed.push_back("call"); });
  tweens.DelayedCall(other, 1, [&] { completed.push_back("other"); });
  // There and back: it ends where it started.
  TransformOf(object).SetLocalPosition({0, 3, 0});
  // Its start is read when the kill comes, as y = 3, and two ping-pong loops end there again and
  // not at 7.
  tweens.MoveLocalY(object, 7, 1).SetLoops(2, LoopType::Yoyo).SetDelay(5);
  Run(30);

  tweens.Kill(object, true);
  // Completions follow the order in which the tweens were made, and the call on the other object
  // has to wait for its own time.
  EXPECT_EQ(completed, (std::vector<std::string>{"move", "scale", "call"}));
  EXPECT_EQ(TransformOf(object).Position().x, 10.0f);
  EXPECT_EQ(TransformOf(object).Position().y, 3.0f);
  EXPECT_EQ(TransformOf(object).LocalScale(), Vec3(2));
  Run(60);
  EXPECT_EQ(completed, (std::vector<std::string>{"move", "scale", "call", "other"}));
}

TEST_F(TweenServiceTest, CompletingByTargetLeavesAloneWhatTheCompletionsStart) {
  // Like a needle whose every sweep starts the next one when it ends.
  bool nextFired = false;
  tweens.MoveX(object, 1, 1).OnComplete([&] {
    tweens.DelayedCall(object, 1, [&] { nextFired = true; });
  });
  // Only tweens that existed at this call are completed. If it also took those made by
  // completions, a chain that restarts itself would never finish.
  tweens.Kill(object, true);
  EXPECT_FALSE(nextFired);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Run(60);
  EXPECT_TRUE(nextFired);
}

TEST_F(TweenServiceTest, PausedTweensStandStillUntilResumed) {
  double firedAt = -1;
  tweens.DelayedCall(object, 2, [&] { firedAt = Now(); });
  // Gives the other object a tween of its own, so that finding it not paused says something.
  tweens.DelayedCall(other, 2, [] {});
  EXPECT_FALSE(tweens.IsAnyPaused(object));
  Run(60);

  tweens.Pause(object);
  EXPECT_TRUE(tweens.IsAnyPaused(object));
  EXPECT_FALSE(tweens.IsAnyPaused(other));
  Run(600);
  EXPECT_LT(firedAt, 0);

  tweens.Resume(object);
  EXPECT_FALSE(tweens.IsAnyPaused(object));
  Run(120);
  // One second before the pause, ten during it and one after it add up to 12.
  EXPECT_NEAR(firedAt, 12.0, 1e-6);  // ten seconds late
}

TEST_F(TweenServiceTest, AnObjectWithoutTweensIsNotPaused) {
  // A pause acts on the tweens an object has now and is not remembered for the object.
  tweens.Pause(object);
  EXPECT_FALSE(tweens.IsAnyPaused(object));
  // A tween made after the pause is not paused by it.
  tweens.MoveX(object, 1, 1);
  EXPECT_FALSE(tweens.IsAnyPaused(object));
}

TEST_F(TweenServiceTest, DestroyedTargetDropsItsTweensSilently) {
  int calls = 0;
  SceneObject& owner = engine.CreateObject("owner");
  tweens.Value(object, 0, 1, 1, [&](float) { ++calls; })
      .OnStep([&](float) { ++calls; })
      .OnComplete([&] { ++calls; });
  tweens.DelayedCall(object, 1, [&] { ++calls; });
  // Owned by another object: either one's destruction drops it.
  tweens.MoveX(other, 5, 1).SetTarget(owner).OnComplete([&] { ++calls; });
  Run(30);
  // The value tween has already made calls by now, so only later ones count as a fault.
  int callsBefore = calls;

  engine.Destroy(object);
  engine.Destroy(owner);
  EXPECT_EQ(tweens.ActiveCount(), 0u);  // gone even before the frame ends
  Run(60);
  EXPECT_EQ(calls, callsBefore);
  // Half of the way to 5: the moved object survives, but its tween went with the owner and left it
  // there.
  EXPECT_NEAR(TransformOf(other).Position().x, 2.5f, 1e-3f);
}

// --- the handle ---

TEST_F(TweenServiceTest, HandleReportsItsTweenAndIsHarmlessOnceItHasEnded) {
  // A handle that was never given a tween takes the same calls and does nothing.
  Tween none;
  none.SetEase(Ease::OutBounce).Kill(true);
  EXPECT_FALSE(none.IsActive());

  Tween t = tweens.MoveX(object, 1, 1).SetDelay(0.5f);
  Run(15);
  // A tween waiting out its delay already counts as playing.
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.Elapsed(), 0.0f);  // the delay does not count
  Run(45);
  // 60 frames in all are one second, of which the first half was delay.
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
  tweens.Pause(object);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Kill();
  EXPECT_FALSE(t.IsActive());

  // An ended handle must not reach a newer tween.
  int completions = 0;
  tweens.DelayedCall(object, 1, [&] { ++completions; });
  // Were the old handle to reach the new call, it would be put off and killed, and the count below
  // would stay 0.
  t.SetDelay(100).Kill();
  Run(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, KillWithCompleteThroughTheHandleEndsAtTheEndValue) {
  int completions = 0;
  Tween t = tweens.MoveX(object, 8, 1).OnComplete([&] { ++completions; });
  Run(10);
  t.Kill(true);
  // The first kill has ended the tween, so this second one must not call the completion again.
  t.Kill(true);
  EXPECT_EQ(TransformOf(object).Position().x, 8.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, EaseShapesTheWayBetweenDelayedStartAndEnd) {
  // The buttons' grow-in: from scale 0, after 2 s, bouncing to 1 in 1 s.
  TransformOf(object).SetLocalScale(Vec3(0));
  tweens.Scale(object, Vec3(1), 1).SetDelay(2).SetEase(Ease::OutBounce);
  // One frame before the two-second delay is over, so the object still has its own scale.
  Run(119);
  EXPECT_EQ(TransformOf(object).LocalScale().x, 0.0f);
  // Frame 150 is 30 frames into the one-second tween, a time fraction of 0.5.
  Run(31);
  EXPECT_NEAR(TransformOf(object).LocalScale().x, Evaluate(Ease::OutBounce, 0.5f), 1e-3f);
  Run(30);
  EXPECT_EQ(TransformOf(object).LocalScale(), Vec3(1));
}

// --- callbacks that change the service ---

TEST_F(TweenServiceTest, TweensUpdateInCreationOrder) {
  std::string order;
  tweens.Value(object, 0, 1, 1, [&](float) { order += 'a'; });
  tweens.Value(other, 0, 1, 1, [&](float) { order += 'b'; }).Kill();
  tweens.Value(other, 0, 1, 1, [&](float) { order += 'c'; });
  tweens.Value(object, 0, 1, 1, [&](float) { order += 'd'; });
  Run(2);
  // The killed second tween leaves no gap and does not disturb the order of the others.
  EXPECT_EQ(order, "acdacd");
}

TEST_F(TweenServiceTest, KillAllFromACallbackStopsTheRestOfTheUpdate) {
  std::string order;
  int completions = 0;
  bool laterMadeStepped = false;
  tweens.Value(object, 0, 1, 1, [&](float) { order += 'a'; });
  tweens.Value(object, 0, 1, 1, [&](float) {
    order += 'b';
    // This also kills the tween whose callback is running, along with the one after it, whose turn
    // in this frame has not come yet.
    tweens.KillAll();
    // Made after the cancel, from the same callback: it lives, from the next frame on.
    tweens.Value(other, 0, 1, 1, [&](float) { laterMadeStepped = true; });
  });
  tweens.Value(object, 0, 1, 1, [&](float) { order += 'c'; }).OnComplete([&] { ++completions; });
  Run(1);
  EXPECT_EQ(order, "ab");
  EXPECT_FALSE(laterMadeStepped);
  // The one left is the tween made after the kill.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Run(60);
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(laterMadeStepped);
}

TEST_F(TweenServiceTest, TweensMadeInACallbackStartFromZeroOnTheNextUpdate) {
  std::vector<float> values;
  // A callback small enough to live inside the list's own storage, which it makes grow; it
  // still reads its captures afterwards.
  tweens.DelayedCall(object, 0.5f, [this, &values] {
    for (int i = 0; i < 500; ++i)
      tweens.DelayedCall(other, 10, [] {});
    // Reads the captures after 500 additions to the list, when the storage that held this callback
    // may have been moved.
    tweens.Value(object, 0, 1, 1, [&values](float v) { values.push_back(v); });
  });
  Run(30);
  EXPECT_TRUE(values.empty());
  // The new tween's first update comes a frame after it was made, with one frame of progress and
  // not the time already played.
  Run(1);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 1.0f / 60, 1e-5f);
}

TEST_F(TweenServiceTest, ATweenKillingItselfOrAnotherSkipsOnlyWhatWasKilled) {
  int selfSteps = 0;
  int victimSteps = 0;
  int completions = 0;
  // Declared first because the callback captures them by reference. Both are assigned before the
  // first frame runs.
  Tween self;
  Tween victim;
  self = tweens
             .Value(object, 0, 1, 1,
                    [&](float) {
                      ++selfSteps;
                      self.Kill();
                      victim.Kill();
                    })
             .OnStep([&](float) { ++selfSteps; })
             .OnComplete([&] { ++completions; });
  victim = tweens.Value(other, 0, 1, 1, [&](float) { ++victimSteps; });
  Run(60);
  // The kill happens in the value callback, so the step callback of that same update is already
  // skipped.
  EXPECT_EQ(selfSteps, 1);
  // The victim was made later and so comes later in the update; it is gone before its first turn.
  EXPECT_EQ(victimSteps, 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, ACallbackDestroyingALaterTweensTargetDropsThatTween) {
  int otherSteps = 0;
  // Made before the value tween, so in frame 30 it runs first and the other object's 30th step
  // does not happen.
  tweens.DelayedCall(object, 0.5f, [&] { engine.Destroy(other); });
  tweens.Value(other, 0, 1, 1, [&](float) { ++otherSteps; });
  Run(30);
  EXPECT_EQ(otherSteps, 29);  // the destroying frame's update is already skipped
  Run(30);
  EXPECT_EQ(otherSteps, 29);
  EXPECT_EQ(engine.FindObjectByName("other"), nullptr);
}

TEST_F(TweenServiceTest, CompletingByTargetFromACallbackCompletesEachOnce) {
  std::string completed;
  tweens.DelayedCall(other, 0.5f, [&] {
    completed += 'k';
    tweens.Kill(object, true);
  });
  // The end value arrives here while the kill by target is still at work, so this callback starts
  // a second kill inside the first. Each completion must still run once.
  tweens
      .Value(object, 0, 1, 1,
             [&](float v) {
               // An update that completes every tween of its own target, itself included.
               if (v >= 1.0f) tweens.Kill(object, true);
             })
      .OnComplete([&] { completed += 'a'; });
  tweens.DelayedCall(object, 2, [&] { completed += 'b'; });
  // Goes beyond the two seconds after which the last call would have fired by itself, so a second
  // "b" would show.
  Run(200);
  EXPECT_EQ(completed, "kab");
}

}  // namespace
}  // namespace bf
