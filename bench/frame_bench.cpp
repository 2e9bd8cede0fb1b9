// One steady frame of a busy scene: 1,000 behaviours, 500 running tweens and 100 waiting
// routines. Also counts heap allocations per steady frame, which should be zero.
#include <benchmark/benchmark.h>

#include "bench/steady_frames.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_service.h"

namespace bf {
namespace {

class Spinner : public Behaviour {
  BF_COMPONENT(Spinner, Behaviour)
  float angle = 0;
  void OnFrame() override {
    angle += 90.0f * GetClock().DeltaTime();
    GetTransform().SetLocalEulerAngles({0, angle, 0});
  }
};

class Waiter : public Behaviour {
  BF_COMPONENT(Waiter, Behaviour)
  void OnFirstFrame() override {
    StartRoutine([]() -> Routine {
      for (;;)
        co_await WaitSeconds(1000.0f);
    }());
  }
};

struct BusyScene {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  BusyScene() {
    for (int i = 0; i < 1000; ++i) {
      SceneObject& o = engine.CreateObject("spinner");
      // 1,000 behaviours in all: 900 that turn their object every frame, 100 that wait.
      if (i < 100)
        o.Add<Waiter>();
      else
        o.Add<Spinner>();
      if (i < 500)
        engine.Tweens()
            .Move(o, Vec3(static_cast<float>(i), 1, 0), 1.5f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    runtime.Frame(0);
    for (int i = 0; i < 10; ++i)
      runtime.Frame(1.0 / 60.0);  // warm up every buffer
  }
};

void BM_SteadyFrame(benchmark::State& state) {
  BusyScene scene;
  RunSteadyFrames(state, scene.runtime);
  state.counters["behaviours"] = static_cast<double>(scene.engine.BehaviourCount());
  state.counters["tweens"] = static_cast<double>(scene.engine.Tweens().ActiveCount());
  state.counters["routines"] = static_cast<double>(scene.engine.Routines().Count());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
