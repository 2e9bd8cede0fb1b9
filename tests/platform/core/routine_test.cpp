/*
 * Steps the engine frame by frame and checks when routines and delayed calls run, and what ends
 * them. A behaviour starts a routine, which runs at once to its first wait and is resumed from
 * later frames. The tests let routines write to counters and flags of the test body, then compare
 * those after an exact number of frames. Seconds depend on the clock's time scale, whereas frames
 * do not.
 */
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/tween/tween_service.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class Host : public Behaviour {
  BF_COMPONENT(Host, Behaviour)
};

class Routines : public test::EngineTest {
 protected:
  Host& MakeHost(const char* name = "host") {
    Host& h = engine.CreateObject(name).Add<Host>();
    engine.FlushCreates();
    return h;
  }

 public:
  // Frame numbers at which each step of a routine ran.
  std::vector<int64_t> marks;
  void Mark() { marks.push_back(engine.GetClock().FrameCount()); }
};

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  Frames(1);
  Host& h = MakeHost();
  // The lambda takes its data as parameters instead of capturing it: a coroutine keeps copies of
  // its parameters, but captures live in the lambda object, a temporary that is gone before the
  // routine resumes.
  h.StartRoutine([](Routines* self) -> Routine {
    self->Mark();
    co_await NextFrame();
    self->Mark();
  }(this));
  // The first frame has number 0 and the clock still reads it here, so the step run by the start
  // call marks 0 and the one resumed a frame later marks 1.
  EXPECT_EQ(marks, (std::vector<int64_t>{0}));
  Frames(1);
  EXPECT_EQ(marks, (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, WaitSecondsZeroLastsUntilTheNextFrame) {
  Frames(1);
  Host& h = MakeHost();
  h.StartRoutine([](Routines* self) -> Routine {
    co_await WaitSeconds(0);
    self->Mark();
  }(this));
  EXPECT_TRUE(marks.empty());
  Frames(1);
  EXPECT_EQ(marks, (std::vector<int64_t>{1}));
}

TEST_F(Routines, WaitSecondsRunsOnScaledTimeButNextFrameDoesNot) {
  Frames(1);
  Host& h = MakeHost();
  int frames = 0;
  bool waited = false;
  h.StartRoutine([](bool* done) -> Routine {
    co_await WaitSeconds(1.0f);
    *done = true;
  }(&waited));
  h.StartRoutine([](int* n) -> Routine {
    for (;;) {
      co_await NextFrame();
      ++*n;
    }
  }(&frames));
  Seconds(0.5);
  engine.GetClock().SetTimeScale(0);
  Seconds(2.0);
  EXPECT_FALSE(waited) << "no game time passes at time scale 0";
  // At 60 frames a second, 0.5 s gives 30 frames and 2 s at time scale 0 gives 120 more, each of
  // which resumes the NextFrame loop.
  EXPECT_EQ(frames, 150);
  engine.GetClock().SetTimeScale(1);
  // The wait had 30 of its 60 frames before the clock was halted; 29 more make 59, and the next
  // one completes the second.
  Frames(29);
  EXPECT_FALSE(waited);
  Frames(1);
  EXPECT_TRUE(waited) << "due exactly when a whole second of game time has passed";
}

TEST_F(Routines, StopWithTheirObjectOrTheirHandle) {
  Frames(1);
  struct Case {
    const char* name;
    void (*stop)(Engine&, Host&, RoutineHandle);
    // Total ticks at the end, including the two counted before the stop.
    int ticksAfter;
  };
  const Case cases[] = {
      {"deactivated", [](Engine&, Host& h, RoutineHandle) { h.Object().SetActive(false); }, 2},
      // Destruction waits for the end of the frame, so the routine runs once more.
      {"destroyed", [](Engine& e, Host& h, RoutineHandle) { e.Destroy(h.Object()); }, 3},
      {"handle", [](Engine&, Host& h, RoutineHandle r) { h.StopRoutine(r); }, 2},
      {"stop all", [](Engine&, Host& h, RoutineHandle) { h.StopAllRoutines(); }, 2},
  };
  for (const Case& c : cases) {
    Host& h = MakeHost(c.name);
    int ticks = 0;
    RoutineHandle r = h.StartRoutine([](int* n) -> Routine {
      for (;;) {
        co_await NextFrame();
        ++*n;
      }
    }(&ticks));
    Frames(2);
    EXPECT_EQ(ticks, 2) << c.name;
    c.stop(engine, h, r);
    Frames(3);
    EXPECT_EQ(ticks, c.ticksAfter) << c.name;
    EXPECT_FALSE(engine.Routines().IsRunning(r)) << c.name;
  }
}

TEST_F(Routines, AwaitAnAsynchronousOperation) {
  Frames(1);
  Host& h = MakeHost();
  AsyncOperation op;
  int error = -1;
  // The routine holds its own copy of the operation, yet completing op below wakes it: copies
  // share one state.
  h.StartRoutine([](AsyncOperation o, int* err) -> Routine {
    co_await o;
    *err = o.Error();
  }(op, &error));
  Frames(5);
  EXPECT_EQ(error, -1);
  op.Complete(3);
  Frames(1);
  EXPECT_EQ(error, 3);
}

TEST_F(Routines, ARoutineMayStopItselfOrStartAnother) {
  Frames(1);
  Host& h = MakeHost();
  int inner = 0;
  h.StartRoutine([](Host* host, int* n) -> Routine {
    co_await NextFrame();
    host->StartRoutine([](int* k) -> Routine {
      ++*k;
      co_await NextFrame();
      ++*k;
    }(n));
    // Stopping does not cut off the step in progress; the routine ends at its next wait, so the
    // 100 is not added. The inner one has counted once, up to its own wait, and stays at 1.
    host->StopAllRoutines();  // stops itself and the one it started
    co_await NextFrame();
    *n += 100;
  }(&h, &inner));
  Frames(4);
  EXPECT_EQ(inner, 1);
}

TEST_F(Routines, DelayedInvocationsRunOnGameTimeAndDieWithTheirBehaviour) {
  Frames(1);
  Host& h = MakeHost();
  Host& other = MakeHost("other");
  std::vector<std::string> ran;
  h.Invoke([&] { ran.push_back("late"); }, 1.0f);
  h.Invoke([&] { ran.push_back("early"); }, 0.5f);
  other.Invoke([&] { ran.push_back("never"); }, 0.2f);
  // Its call would be due at 0.2 s, well within the time run below, so only the destruction keeps
  // "never" out of the list.
  engine.Destroy(other.Object());
  EXPECT_TRUE(h.IsInvoking());
  Seconds(0.5);
  EXPECT_EQ(ran, std::vector<std::string>{"early"});
  engine.GetClock().SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(ran.size(), 1u);
  engine.GetClock().SetTimeScale(1);
  // 0.5 s before the halt and 0.5 s now make the full second that "late" waits for; the 5 s at
  // time scale 0 add nothing.
  Seconds(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
  EXPECT_FALSE(h.IsInvoking());
}

}  // namespace
}  // namespace bf

namespace bf {
namespace {

TEST_F(Routines, CancellingEveryTweenLeavesDelayedInvocationsAlone) {
  Frames(1);
  Host& h = MakeHost();
  bool invoked = false, called = false;
  h.Invoke([&] { invoked = true; }, 0.5f);
  engine.Tweens().DelayedCall(h.Object(), 0.5f, [&] { called = true; });
  // Both calls are due at 0.5 s and a whole second follows, so the difference in outcome comes
  // from this line alone.
  engine.Tweens().KillAll();
  Seconds(1);
  EXPECT_TRUE(invoked);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace bf
