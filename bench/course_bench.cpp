// The busiest challenge's frame without the window: 50 numbered contestant figures whose states
// keep changing (one of them every frame), each on a kinematic body with a trigger capsule,
// running to and fro through five trigger zones, and 30 pieces falling beside them, dropped
// again every few seconds. Time and heap allocations per steady frame (which should be zero).
#include <benchmark/benchmark.h>

#include "bench/bench_parts.h"
#include "bench/steady_frames.h"
#include "characters/figure_animations.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"

namespace bf {
namespace {

struct Course {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  std::vector<bench::Zone*> zones = bench::Course(engine);
  Course() {
    parts::MainCamera(engine, {0, 6, -20}, {15, 0, 0}, Color{});
    auto& director = engine.CreateObject("Director").Add<bench::Director>();
    auto animations = figure::MakeAnimations("pushing");
    for (int i = 0; i < 50; ++i) {
      SceneObject& f = parts::Figure(
          engine,
          {.look = parts::ContestantLook(i), .numberLabel = true, .animations = animations});
      bench::RunningBody(f, i);
      director.figures.emplace_back(f.Get<Animator>());
    }
    bench::FallingPieces(engine, 30);
    runtime.Frame(0);
    // Every figure has been through every state, every piece dropped again.
    for (int i = 0; i < 600; ++i)
      runtime.Frame(1.0 / 60.0);
  }
};

void BM_ContestantsOnTheCourse(benchmark::State& state) {
  Course course;
  long entered = bench::Entered(course.zones);
  RunSteadyFrames(state, course.runtime);
  state.counters["zone_enters_per_s"] =
      benchmark::Counter(static_cast<double>(bench::Entered(course.zones) - entered) * 60.0 /
                         static_cast<double>(state.iterations()));
  state.counters["behaviours"] = static_cast<double>(course.engine.BehaviourCount());
}
BENCHMARK(BM_ContestantsOnTheCourse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
