// The scene's passes on the software renderer, as the window draws them at 540 x 960 but without
// the UI: one frame of a played scene held still, prepared, drawn and finished each iteration.
// Run with LP_NUM_THREADS=2, as a two-core machine draws; the frame is the same every time, so
// the figure moves only with what the renderer does.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/played_game.h"
#include "platform/gl/gl_texture_store.h"
#include "platform/gl/letterbox.h"
#include "platform/gl/scene_renderer.h"
#include "platform/render/camera.h"
#include "tests/support/offscreen_gl.h"

namespace bf {
namespace {

constexpr int kWidth = 540, kHeight = 960;

void Measure(benchmark::State& state, const std::string& scene, bool start) {
  test::OffscreenGl gl(kWidth, kHeight);
  if (!gl.Ready()) {
    state.SkipWithError("no surfaceless GL ES 3 context here");
    return;
  }
  PlayedGame game(scene, start);
  const Camera* camera = Camera::Main(game.engine);
  if (!camera) {
    state.SkipWithError("the scene has no camera");
    return;
  }
  GlTextureStore textures("", nullptr);
  SceneRenderer renderer;
  renderer.Init();
  for (auto _ : state) {
    renderer.Prepare(game.engine, *camera, textures, kHeight);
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

void BM_ScenePassesStartMenu(benchmark::State& state) {
  Measure(state, "RedLight", false);
}
void BM_ScenePassesRedLight(benchmark::State& state) {
  Measure(state, "RedLight", true);
}
void BM_ScenePassesMarbles(benchmark::State& state) {
  Measure(state, "Marbles", true);
}
void BM_ScenePassesCandyCarving(benchmark::State& state) {
  Measure(state, "CandyCarving", true);
}
BENCHMARK(BM_ScenePassesStartMenu)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ScenePassesRedLight)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ScenePassesMarbles)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ScenePassesCandyCarving)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
