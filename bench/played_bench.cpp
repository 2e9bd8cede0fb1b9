// Steady frames of the game as it is played: the real build order with its persistent manager,
// the simulated services (the internet probe every 2 s among them) and the QA bot's first
// level, from the tap that starts the challenge. Counts heap allocations per steady frame,
// which should be zero.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/build_order.h"
#include "bench/steady_frames.h"
#include "flow/game_manager.h"
#include "platform/input/input_state.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"
#include "platform/services/build_settings.h"
#include "platform/services/simulated_services.h"

namespace bf {
namespace {

struct PlayedGame {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  std::unique_ptr<SimulatedServices> services;

  PlayedGame() {
    BuildSettings settings =
        LoadBuildSettings(BF_SOURCE_DIR "/settings/build_settings.ini").settings;
    services = std::make_unique<SimulatedServices>(engine, settings);
    engine.SetServices(services.get());
    engine.SetSceneList(BuildOrder(settings));
    engine.LoadScene(0);
    runtime.Frame(0);
    // The first level loads about 1.5 s after launch; its start menu waits for the tap.
    for (int i = 0; i < 180; ++i)
      runtime.Frame(1.0 / 60.0);
    Vec2 middle{kScreenWidth / 2, kScreenHeight / 2};
    engine.Input().Press(0, middle);
    engine.Input().Release(0, middle);
    // The challenge starts half a second after the tap; then every service has answered once.
    for (int i = 0; i < 300; ++i)
      runtime.Frame(1.0 / 60.0);
  }
  ~PlayedGame() { engine.SetServices(nullptr); }
};

void BM_PlayedFirstLevel(benchmark::State& state) {
  PlayedGame game;
  RunSteadyFrames(state, game.runtime);
  GameManager* gm = GameManager::Instance.Get();
  state.counters["still_playing"] = gm && gm->IsCurrentGameStarted ? 1 : 0;
  state.counters["level"] = game.engine.ActiveSceneIndex();
}
// 40 s of the challenge's 59, so that every frame measured is one of play; twenty probes.
BENCHMARK(BM_PlayedFirstLevel)->Iterations(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
