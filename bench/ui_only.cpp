#include "bench/ui_only.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/runner/game_runner.h"
#include "platform/runner/launch_options.h"
#include "platform/runner/window_front.h"

namespace bf {

namespace {

// Leaves nothing of the level for the camera to draw, every frame: its contestants are made
// after it is built, and a shape may be shown again. The camera only clears.
//
// A frame that is the same as the one on screen is not drawn, and the UI alone mostly stands
// still: the clear colour moves by a millionth every frame, which no pixel shows, so that every
// frame is drawn as in a scene that moves.
class LeaveUndrawn : public Behaviour {
  BF_COMPONENT(LeaveUndrawn, Behaviour)
  bool nudged_ = false;
  void OnFrame() override {
    GetEngine().ForEachByTypeIncludingInactive<Renderer>([](Renderer& r) { r.enabled = false; });
    GetEngine().ForEachByTypeIncludingInactive<ParticleEffect>(
        [](ParticleEffect& effect) { effect.enabled = false; });
    if (Camera* camera = Camera::Main(GetEngine())) {
      camera->background.r += nudged_ ? -1e-6f : 1e-6f;
      nudged_ = !nudged_;
    }
  }
};

}  // namespace

int RunUiOnly(int argc, char** argv) {
  std::vector<std::string_view> args(argv, argv + argc);
  ParsedLaunch parsed = ParseLaunchOptions(args, ProcessEnv);
  if (!parsed.error.empty()) {
    std::cerr << "stand_ins: " << parsed.error << "\n";
    return 2;
  }
  const LaunchOptions& options = parsed.options;
  std::string problem;
  std::optional<GameSetup> setup = PrepareGame(options, problem);
  if (!setup) {
    std::cerr << "stand_ins: " << problem << "\n";
    return 2;
  }
  GameServices services;
  RunnerSetup runner = MakeRunnerSetup(*setup, services);
  // The first level is the start menu's: built as the game builds it, then left undrawn.
  SceneList scenes;
  for (int i = 0; i < runner.scenes.Count(); ++i) {
    SceneEntry entry = runner.scenes.At(i);
    if (i == 1)
      entry.build = [build = entry.build](Engine& engine) {
        build(engine);
        engine.CreateObject("LeaveUndrawn").Add<LeaveUndrawn>();
      };
    scenes.Add(std::move(entry));
  }
  runner.scenes = std::move(scenes);
  GameRunner game(options, std::move(runner), std::cerr);
  RegisterGameCommands(game.Commands(), services);
  return RunInWindowOrHeadless(game, options);
}

}  // namespace bf
