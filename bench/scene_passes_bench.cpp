// The scene's passes on the software renderer, as the window draws them at 540 x 960 but without
// the UI: one frame of a played scene (or of the runner's crowd of 300) held still, prepared, drawn
// and finished each iteration. Run with LP_NUM_THREADS=2, as a two-core machine draws; the frame is
// the same every time, so the figure moves only with what the renderer does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/followers_scene.h"
#include "bench/played_game.h"
#include "platform/core/scene_list.h"
#include "platform/gl/gl_texture_store.h"
#include "platform/gl/letterbox.h"
#include "platform/gl/scene_renderer.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"
#include "tests/support/offscreen_gl.h"

namespace bf {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// The runner's crowd of 300 (bench/followers_scene.h) two seconds in, every follower in its
// place and running.
struct FollowersGame {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  FollowersGame() {
    SceneList scenes;
    scenes.Add({"Followers", BuildFollowers});
    engine.SetSceneList(std::move(scenes));
    engine.LoadScene(0);
    for (int i = 0; i < 120; ++i)
      runtime.Frame(1.0 / 60.0);
  }
};

void Measure(benchmark::State& state, Engine& engine) {
  test::OffscreenGl gl(kWidth, kHeight);
  if (!gl.Ready()) {
    state.SkipWithError("no surfaceless GL ES 3 context here");
    return;
  }
  const Camera* camera = Camera::Main(engine);
  if (!camera) {
    state.SkipWithError("the scene has no camera");
    return;
  }
  GlTextureStore textures("", nullptr);
  SceneRenderer renderer;
  renderer.Init();
  for (auto _ : state) {
    renderer.Prepare(engine, *camera, textures, kHeight);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(camera->background.r, camera->background.g, camera->background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::string error;
    if (!renderer.Submit(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    glFinish();
  }
  state.counters["shapes"] = static_cast<double>(renderer.ShapeCount());
  state.counters["draws"] = static_cast<double>(renderer.DrawCount());
}

// A challenge opened as --open-scene opens it; `start` false leaves its start menu up.
void MeasurePlayed(benchmark::State& state, const std::string& scene, bool start) {
  PlayedGame game(scene, start);
  Measure(state, game.engine);
}

void BM_ScenePassesStartMenu(benchmark::State& state) {
  MeasurePlayed(state, "RedLight", false);
}
void BM_ScenePassesRedLight(benchmark::State& state) {
  MeasurePlayed(state, "RedLight", true);
}
void BM_ScenePassesMarbles(benchmark::State& state) {
  MeasurePlayed(state, "Marbles", true);
}
void BM_ScenePassesCandyCarving(benchmark::State& state) {
  MeasurePlayed(state, "CandyCarving", true);
}
void BM_ScenePassesFollowers(benchmark::State& state) {
  FollowersGame game;
  Measure(state, game.engine);
}

}  // namespace
}  // namespace bf

// --frames=N draws each scene exactly N times instead of for a second: under an instruction
// counter, the difference between two such runs is what N frames cost, however busy the machine
// (scripts/frame-instructions).
int main(int argc, char** argv) {
  constexpr std::string_view kFrames = "--frames=";
  int frames = 0;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with(kFrames))
      frames = std::atoi(argv[i] + kFrames.size());
    else
      args.push_back(argv[i]);
  }
  const std::pair<const char*, void (*)(benchmark::State&)> scenes[] = {
      {"BM_ScenePassesStartMenu", bf::BM_ScenePassesStartMenu},
      {"BM_ScenePassesRedLight", bf::BM_ScenePassesRedLight},
      {"BM_ScenePassesMarbles", bf::BM_ScenePassesMarbles},
      {"BM_ScenePassesCandyCarving", bf::BM_ScenePassesCandyCarving},
      {"BM_ScenePassesFollowers", bf::BM_ScenePassesFollowers}};
  for (const auto& [name, measure] : scenes) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, measure);
    b->Unit(benchmark::kMillisecond);
    if (frames > 0)
      b->Iterations(frames);
    else
      b->MinTime(1);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
