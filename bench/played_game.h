#pragma once

// The game as it is played: the real build order with its persistent manager, the simulated
// services (the internet probe every 2 s among them), a challenge opened as --open-scene opens it
// and started with a tap in the middle of its start menu; red light's contestants then run and
// stop by themselves.
#include <memory>
#include <string>

#include "app/build_order.h"
#include "platform/input/input_state.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"
#include "platform/services/build_settings.h"
#include "platform/services/simulated_services.h"
#include "scenes/manager_object.h"

namespace bf {

struct PlayedGame {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  std::unique_ptr<SimulatedServices> services;

  // `start` false leaves the challenge's start menu up, its contestants waiting behind it.
  explicit PlayedGame(const std::string& scene, bool start = true) {
    BuildSettings settings =
        LoadBuildSettings(BF_SOURCE_DIR "/settings/build_settings.ini").settings;
    services = std::make_unique<SimulatedServices>(engine, settings);
    engine.SetServices(services.get());
    engine.SetSceneList(BuildOrder(settings));
    engine.LoadScene(engine.Scenes().IndexOf(scene));
    runtime.Frame(0);
    BuildManagerObject(engine, settings);
    // The start menu takes taps once the social SDK has started, about 1.5 s in.
    for (int i = 0; i < 120; ++i)
      runtime.Frame(1.0 / 60.0);
    if (start) {
      Vec2 middle{kScreenWidth / 2, kScreenHeight / 2};
      engine.Input().Press(0, middle);
      engine.Input().Release(0, middle);
    }
    // The challenge starts half a second after the tap; by 15 s in every service has answered
    // and the contestants have met as many at a time as they will.
    for (int i = 0; i < 900; ++i)
      runtime.Frame(1.0 / 60.0);
  }
  ~PlayedGame() { engine.SetServices(nullptr); }
};

}  // namespace bf
