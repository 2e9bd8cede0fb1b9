/*
 * Runs the real game for a test, frame by frame, with simulated services and a trace of what
 * happened. The constructor wires trace, store, services and scene list into the engine before any
 * scene loads; Start() or BootToFirstLevel() then opens the first one. Time passes only through
 * Frames(), on which the waiting and tapping helpers are built. Tests act through taps and read
 * results from live objects, the log or trace records, which the field readers at the end turn
 * into comparable values.
 */
#include "tests/support/game_harness.h"

#include <algorithm>

#include "app/build_order.h"
#include "flow/game_manager.h"
#include "minigames/case_find/case_find_scene.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace bf::test {

// The initialisers depend on the order of the members in the class: ownStore exists before prefs
// may bind to it, and the runtime exists before its engine is taken.
GameHarness::GameHarness(Options options, MemoryPreferencesStore* sharedStore)
    : prefs(sharedStore ? *sharedStore : ownStore),
      runtime(prefs, options.seed),
      engine(runtime.GetEngine()) {
  engine.SetTrace(&trace);
  // Each log line is kept twice: in logs for whole-line lookup, and in the trace so that its place
  // among the other records shows.
  engine.GetLogger().AddSink([this](std::string_view line) {
    logs.emplace_back(line);
    trace.Record(TraceRecord("log").Add("text", std::string(line)));
  });
  prefs.onWrite = [this](std::string_view key, const PrefValue& value) {
    TraceRecord r("prefs");
    r.Add("key", std::string(key));
    std::visit([&](const auto& v) { r.Add("value", v); }, value);
    trace.Record(r);
  };
  BuildSettingsResult loaded = LoadBuildSettings(BF_SOURCE_DIR "/settings/build_settings.ini");
  // Only marks the test as failed; the constructor carries on with whatever settings came back.
  EXPECT_EQ(loaded.error, "");
  const BuildSettings& settings = loaded.settings;
  services = std::make_unique<SimulatedServices>(engine, settings);
  services->SetOnline(options.online);
  services->SetAdFill(options.adsFill);
  services->SetSocialOk(options.socialOk);
  engine.SetServices(services.get());
  scenes = options.scenes ? options.scenes(settings)
                          : ScenesNamed(settings, {"Startup", "CaseFind", "Playground"});
  engine.SetSceneList(ToSceneList(scenes));
  uiTrace = std::make_unique<UITrace>(engine);
}

GameHarness::~GameHarness() {
  // A shared store can outlive this harness, and its hook captures this harness, so a later write
  // would call into a dead object.
  prefs.onWrite = nullptr;
  uiTrace.reset();
  // The services go before the engine; its objects' last call-ins must not reach them.
  engine.SetServices(nullptr);
}

void GameHarness::Start(int sceneIndex) {
  engine.LoadScene(sceneIndex);
  Frames(1);
}

void GameHarness::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The first frame passes a zero delta, so n frames on a new harness advance the clock by n - 1
    // steps.
    runtime.Frame(first_ ? 0.0 : kFrame);
    first_ = false;
    uiTrace->CheckScreens();
  }
}

void GameHarness::Seconds(double seconds) {
  // Rounds to the nearest frame: 2.05 seconds is 123 frames, even if the product comes out a hair
  // below 123.
  Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

// Asks before each frame, so a condition that already holds costs no frame, and once more after
// the last. A limit of 5 seconds is 300 frames.
bool GameHarness::RunUntil(const std::function<bool()>& done, double seconds) {
  int frames = static_cast<int>(seconds * 60.0);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void GameHarness::BootToFirstLevel() {
  Start(0);
  // The scene index is tested first, so Game() is not asked for while the start-up scene is still
  // active.
  bool loaded =
      RunUntil([this] { return engine.ActiveSceneIndex() > 0 && !Game().loadingInitScene; });
  ASSERT_TRUE(loaded) << "the first level never loaded";
  Frames(2);
}

int GameHarness::SceneIndex(const std::string& name) const {
  int index = engine.Scenes().IndexOf(name);
  EXPECT_GE(index, 0) << "no scene " << name << " in the build order";
  return index;
}

bool GameHarness::InScene(const std::string& name) const {
  // No active scene gives a negative index, which must not reach At().
  return engine.ActiveSceneIndex() >= 0 &&
         engine.Scenes().At(engine.ActiveSceneIndex()).name == name;
}

// The point is a fraction of the screen, so 0.5, 0.5 is its centre. Press and release are both
// handed over before the two frames run.
void GameHarness::Tap(float x, float y) {
  Vec2 p{x * kScreenWidth, y * kScreenHeight};
  engine.Input().Press(0, p);
  engine.Input().Release(0, p);
  Frames(2);
}

void GameHarness::Click(const std::string& name) {
  // Hidden objects are included in the search so that a missing control and a hidden one fail with
  // different messages. A failed ASSERT leaves this helper only; the calling test goes on.
  SceneObject* o = engine.FindObjectByName(name, true);
  ASSERT_NE(o, nullptr) << name << " does not exist";
  ASSERT_TRUE(o->ActiveInHierarchy()) << name << " is not shown";
  Vec2 c = engine.UI().RectOf(*o).center;
  Tap(c.x / kScreenWidth, c.y / kScreenHeight);
}

void GameHarness::TapObject(const std::string& name) {
  SceneObject* o = engine.FindObjectByName(name, false);
  ASSERT_NE(o, nullptr) << name;
  Camera* camera = Camera::Main(engine);
  ASSERT_NE(camera, nullptr);
  // The point is optional, so an object the camera gives no screen point for fails the test
  // instead of being tapped somewhere arbitrary.
  auto p = camera->WorldToScreenPoint(o->GetTransform().Position());
  ASSERT_TRUE(p.has_value());
  Tap(p->x / kScreenWidth, p->y / kScreenHeight);
}

bool GameHarness::IsShown(const std::string& name) const {
  SceneObject* o = engine.FindObjectByName(name, true);
  return o && o->ActiveInHierarchy();
}

SceneObject* GameHarness::Find(const std::string& name, bool includeInactive) const {
  return engine.FindObjectByName(name, includeInactive);
}

GameManager& GameHarness::Game() const {
  GameManager* gm = GameManager::Instance.Get();
  EXPECT_NE(gm, nullptr);
  return *gm;
}

std::vector<std::string> GameHarness::Texts(const std::string& ev, const std::string& field) const {
  std::vector<std::string> out;
  for (const TraceRecord& r : trace.Of(ev))
    out.push_back(FieldText(r, field));
  return out;
}

bool GameHarness::Logged(const std::string& line) const {
  return std::find(logs.begin(), logs.end(), line) != logs.end();
}

// The result follows the order of the names. An unknown name fails the test and is left out, which
// moves the later scenes down one index.
std::vector<GameScene> ScenesNamed(const BuildSettings& settings,
                                   const std::vector<std::string>& names) {
  std::vector<GameScene> game = GameScenes(settings);
  std::vector<GameScene> scenes;
  for (const std::string& name : names) {
    const GameScene* scene = FindScene(game, name);
    EXPECT_NE(scene, nullptr) << "the game has no scene " << name;
    if (scene) scenes.push_back(*scene);
  }
  return scenes;
}

GameHarness::Options OnlyLevel(const std::string& scene) {
  GameHarness::Options o;
  // The name is captured by value because the function runs later, in the harness constructor,
  // when the parameter may be gone.
  o.scenes = [scene](const BuildSettings& settings) {
    return ScenesNamed(settings, {"Startup", scene, "Playground"});
  };
  return o;
}

std::vector<GameScene> TwoLevelBuildOrder(const BuildSettings& settings) {
  std::vector<GameScene> scenes = ScenesNamed(settings, {"Startup", "CaseFind", "Playground"});
  GameScene again = CaseFindScene();
  again.name = "CaseFindAgain";
  // Goes in after the start-up scene and case find, so the copy has build index 2 and the
  // playground moves to 3.
  scenes.insert(scenes.begin() + 2, again);
  return scenes;
}

std::string FieldText(const TraceRecord& record, const std::string& field) {
  for (const auto& [key, value] : record.fields) {
    if (key != field) continue;
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    // std::to_string writes six decimals, so 0.5 reads as "0.500000".
    if (auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    return "";
  }
  // A missing field differs from one of an unhandled type, which gives an empty string.
  return "<none>";
}

double FieldNumber(const TraceRecord& record, const std::string& field) {
  for (const auto& [key, value] : record.fields) {
    if (key != field) continue;
    if (auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value)) return *d;
  }
  // Also the answer for a field that is text or bool, so a stored -1 cannot be told from no
  // number.
  return -1;
}

}  // namespace bf::test
