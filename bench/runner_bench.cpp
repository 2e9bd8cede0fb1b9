// The multiply runner with a crowd past three hundred: steady frames of the real runner scene
// while 324 followers chase the player down the track (the gates set aside, so that the crowd
// stays the same), and the frame in which a x3 gate turns 108 followers into 324. Counts heap
// allocations per steady frame, which should be zero.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/steady_frames.h"
#include "flow/game_manager.h"
#include "minigames/multiply_runner/follow_player.h"
#include "minigames/multiply_runner/multiply_game.h"
#include "minigames/multiply_runner/multiply_multiplier.h"
#include "minigames/multiply_runner/multiply_runner_scene.h"
#include "platform/core/engine.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"
#include "platform/services/simulated_services.h"

namespace bf {
namespace {

constexpr int kCrowd = 324;

// The runner scene under a game manager whose challenge runs, without its gates.
struct RunnerScene {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  std::unique_ptr<SimulatedServices> services = std::make_unique<SimulatedServices>(engine);
  MultiplyGame* game = nullptr;

  explicit RunnerScene(int crowd) {
    engine.SetServices(services.get());
    engine.CreateObject("GameManager").Add<GameManager>();
    MultiplyRunnerScene().build(engine);
    runtime.Frame(0);
    std::vector<MultiplyMultiplier*> gates;
    engine.FindAllByType(gates);
    for (MultiplyMultiplier* gate : gates)
      gate->Object().Parent()->SetActive(false);
    GameManager::Instance->IsCurrentGameStarted = true;
    game = engine.FindByType<MultiplyGame>();
    game->StartGame();
    game->AddAIs(crowd - 1);
    // Every follower's first frame and the crowd's first strides.
    for (int i = 0; i < 60; ++i)
      runtime.Frame(1.0 / 60.0);
  }
  ~RunnerScene() {
    engine.DestroyAll();
    engine.SetServices(nullptr);
  }
};

void BM_RunnerCrowdOf324(benchmark::State& state) {
  RunnerScene scene(kCrowd);
  RunSteadyFrames(state, scene.runtime);
  state.counters["followers"] = static_cast<double>(scene.game->spawnedAI.size());
  // How far the crowd has run meanwhile: its newest follower's place down the track.
  state.counters["crowd_z"] = scene.game->spawnedAI.back()->GetTransform().Position().z;
}
// 15 s of running, all before the zone.
BENCHMARK(BM_RunnerCrowdOf324)->Unit(benchmark::kMicrosecond)->Iterations(900);

// The frame of the gate: 216 new followers made at once, and their first frame.
void BM_MultiplyGateOf108(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RunnerScene>(108);
    state.ResumeTiming();
    scene->game->SpawnAIs(MultiplyMultiplierEnum::Multiply, 3);
    scene->runtime.Frame(1.0 / 60.0);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MultiplyGateOf108)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
