#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runner/ui_trace.h"
#include "platform/runtime/runtime.h"
#include "platform/services/simulated_services.h"
#include "scenes/game_scene.h"
#include "tests/support/engine_fixture.h"

namespace bf {
class GameManager;
}

namespace bf::test {

// The real game on a fixed 60 fps clock with simulated services, a seeded random source and
// an in-memory store that a test can hand to a second harness to play a restart.
class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  struct Options {
    uint64_t seed = 5;
    bool online = true;
    bool adsFill = true;
    bool socialOk = true;
    // Null: the game's start-up scene, case find and the playground, picked by name from the
    // game's build order, so that a test keeps its scenes while challenges are added.
    std::function<std::vector<GameScene>(const BuildSettings&)> scenes;
  };

  GameHarness() : GameHarness(Options{}) {}
  explicit GameHarness(Options options, MemoryPreferencesStore* sharedStore = nullptr);
  ~GameHarness();

  // Opens the start-up scene (or another build index) and runs its first frame.
  void Start(int sceneIndex = 0);
  void Frames(int n);
  void Seconds(double seconds);
  // Runs frames until `done` holds, for at most `seconds`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30);
  // Starts up and waits for the first level's start menu.
  void BootToFirstLevel();
  // The build index of the scene of that name in the harness's build order; fails the test
  // when there is none.
  int SceneIndex(const std::string& name) const;
  // Whether the scene of that name is the active one.
  bool InScene(const std::string& name) const;

  // A finger tap at a normalised screen point (press this frame, release the next).
  void Tap(float x, float y);
  // A tap at the centre of a shown UI control; fails the test when it is missing or hidden.
  void Click(const std::string& name);
  // A tap at the screen point of a scene object.
  void TapObject(const std::string& name);
  bool IsShown(const std::string& name) const;
  SceneObject* Find(const std::string& name, bool includeInactive = true) const;

  GameManager& Game() const;
  double Now() const { return engine.GetClock().UnscaledTime(); }
  std::vector<TraceRecord> Of(const std::string& ev) const { return trace.Of(ev); }
  // The text field of every record of a kind, or of one field of every record.
  std::vector<std::string> Texts(const std::string& ev, const std::string& field) const;
  bool Logged(const std::string& line) const;

  // The build order the harness runs, with the QA bot's strategies.
  std::vector<GameScene> scenes;
  MemoryPreferencesStore ownStore;
  MemoryPreferencesStore& prefs;
  RecordingTrace trace;
  std::vector<std::string> logs;
  Runtime runtime;
  Engine& engine;
  std::unique_ptr<SimulatedServices> services;
  std::unique_ptr<UITrace> uiTrace;

 private:
  bool first_ = true;
};

// The game's scenes of these names, in this order, picked from its build order.
std::vector<GameScene> ScenesNamed(const BuildSettings& settings,
                                   const std::vector<std::string>& names);
// Options whose build order is the start-up scene, the game's scene of that name as the only
// level, and the playground.
GameHarness::Options OnlyLevel(const std::string& scene);
// The start-up scene, case find, a second case find level ("CaseFindAgain") and the
// playground, so that the level sequence shows.
std::vector<GameScene> TwoLevelBuildOrder(const BuildSettings& settings);

// Reads a field of a record as text, number or bool (tests compare them).
std::string FieldText(const TraceRecord& record, const std::string& field);
double FieldNumber(const TraceRecord& record, const std::string& field);

}  // namespace bf::test
