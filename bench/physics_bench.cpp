// One steady frame of a busy physics scene: 50 contestants (kinematic bodies with trigger
// capsules) run back and forth through five trigger zones every frame, and (in the second
// run) 30 pieces keep falling onto the ground, each dropped again every few seconds. Also counts
// heap allocations per steady frame, which should be zero.
#include <benchmark/benchmark.h>

#include "bench/bench_parts.h"
#include "bench/steady_frames.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"

namespace bf {
namespace {

struct PhysicsScene {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  std::vector<bench::Zone*> zones = bench::Course(engine);
  explicit PhysicsScene(int pieces) {
    for (int i = 0; i < 50; ++i)
      bench::RunningBody(engine.CreateObject("AI"), i);
    bench::FallingPieces(engine, pieces);
    runtime.Frame(0);
    for (int i = 0; i < 600; ++i)
      runtime.Frame(1.0 / 60.0);  // every piece has been dropped again at least once
  }
};

void BM_PhysicsFrame(benchmark::State& state) {
  PhysicsScene scene(static_cast<int>(state.range(0)));
  long entered = bench::Entered(scene.zones);
  RunSteadyFrames(state, scene.runtime);
  state.counters["zone_enters_per_s"] =
      benchmark::Counter(static_cast<double>(bench::Entered(scene.zones) - entered) * 60.0 /
                         static_cast<double>(state.iterations()));
}
// The contestants alone, then with the falling pieces.
BENCHMARK(BM_PhysicsFrame)->Arg(0)->Arg(30)->ArgName("pieces")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
