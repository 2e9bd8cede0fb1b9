// Steady frames of the game as it is played (bench/played_game.h). Counts heap allocations per
// steady frame, which should be zero.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/played_game.h"
#include "bench/steady_frames.h"
#include "flow/game_manager.h"

namespace bf {
namespace {

void Measure(benchmark::State& state, const std::string& scene) {
  PlayedGame game(scene);
  RunSteadyFrames(state, game.runtime);
  GameManager* gm = GameManager::Instance.Get();
  state.counters["still_playing"] = gm && gm->IsCurrentGameStarted ? 1 : 0;
}

void BM_PlayedRedLight(benchmark::State& state) {
  Measure(state, "RedLight");
}
void BM_PlayedCaseFind(benchmark::State& state) {
  Measure(state, "CaseFind");
}
// 35 s more of the challenge's 59, so that every frame measured is one of play; 17 probes.
BENCHMARK(BM_PlayedRedLight)->Iterations(2100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedCaseFind)->Iterations(2100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
