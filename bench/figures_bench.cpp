// Steady frames of animated contestant figures: 50 numbered figures under a camera whose
// states change all the time (one of them every frame), and a runner's crowd of 300 simple
// followers told to run every physics step. Counts heap allocations per steady frame, which
// should be zero.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_parts.h"
#include "bench/steady_frames.h"
#include "characters/figure_animations.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"

namespace bf {
namespace {

// Sets "running" every physics step, as the runner's crowd is told to.
class Follower : public Behaviour {
  BF_COMPONENT(Follower, Behaviour)
  void OnPhysicsStep() override { Object().Get<Animator>()->SetBool("running", true); }
};

struct FigureScene {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  explicit FigureScene(bool crowd) {
    parts::MainCamera(engine, {0, 6, -12}, {20, 0, 0}, Color{});
    auto animations = figure::MakeAnimations("pushing");
    if (crowd) {
      for (int i = 0; i < 300; ++i) {
        SceneObject& f =
            parts::Figure(engine, {.simple = true, .crowdInStep = true, .animations = animations});
        f.GetTransform().SetPosition(
            {static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20)});
        f.Add<Follower>();
      }
    } else {
      auto& director = engine.CreateObject("Director").Add<bench::Director>();
      for (int i = 0; i < 50; ++i) {
        SceneObject& f = parts::Figure(
            engine,
            {.look = parts::ContestantLook(i), .numberLabel = true, .animations = animations});
        f.GetTransform().SetPosition(
            {static_cast<float>(i % 10) * 1.5f - 7, 0, static_cast<float>(i / 10) * 2});
        director.figures.emplace_back(f.Get<Animator>());
      }
    }
    runtime.Frame(0);
    // Long enough for every figure to have been through every state.
    for (int i = 0; i < 600; ++i)
      runtime.Frame(1.0 / 60.0);
  }
};

void Measure(benchmark::State& state, bool crowd) {
  FigureScene scene(crowd);
  RunSteadyFrames(state, scene.runtime);
  state.counters["behaviours"] = static_cast<double>(scene.engine.BehaviourCount());
}

void BM_AnimatedFigures(benchmark::State& state) {
  Measure(state, false);
}
BENCHMARK(BM_AnimatedFigures)->Unit(benchmark::kMicrosecond);

void BM_RunnerCrowd(benchmark::State& state) {
  Measure(state, true);
}
BENCHMARK(BM_RunnerCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
