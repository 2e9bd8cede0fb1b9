/*
 * Runs GameRunner inside the test process on a small scene and checks the trace it writes. A test
 * sets options, setup or watchPointer first and then calls Run, which builds a runner, parses the
 * script against that runner's commands, plays it and splits the trace into lines. The scene's
 * behaviours log what reaches them, so that presses, pauses and focus changes can be compared
 * together with their frame numbers. The parameterized suites reuse the same fixture for bad
 * targets and for timing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/render/camera.h"
#include "platform/runner/game_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_marker.h"
#include "platform/ui/ui_rect.h"
#include "tests/platform/runner/printable.h"
#include "tests/platform/runner/trace_lines.h"

namespace bf {
namespace {

using test::Of;
using test::TraceLine;

// Logs what reaches its object, so that the trace shows when it happened.
class Recorder : public Behaviour {
  // Each text begins with the object's name, so Result::Logs can pick out one object's events by a
  // prefix such as "Crate".
  BF_COMPONENT(Recorder, Behaviour)
  void OnPress() override { Log(Object().Name() + " pressed"); }
  void OnRelease() override { Log(Object().Name() + " released"); }
  void OnPause(bool paused) override { Log(Object().Name() + (paused ? " paused" : " resumed")); }
  void OnFocus(bool focused) override {
    Log(Object().Name() + (focused ? " focus gained" : " focus lost"));
  }
};

// Starts walking when pressed.
class Walker : public Behaviour {
  // Needs an Animator on the same object, with a bool named "walking"; BuildFixture adds both.
  BF_COMPONENT(Walker, Behaviour)
  void OnPress() override { Object().Get<Animator>()->SetBool("walking", true); }
};

// Logs the primary pointer's x while it is held, and where it went up.
class PointerWatcher : public Behaviour {
  BF_COMPONENT(PointerWatcher, Behaviour)
  void OnFrame() override {
    const InputState& input = GetInput();
    // The frame of the release is logged as well as those where the pointer is held; all other
    // frames stay silent.
    if (!input.GetPointer() && !input.GetPointerUp()) return;
    // Rounded to whole pixels, so that small floating-point errors in the position do not reach
    // the compared text.
    Log((input.GetPointerUp() ? "up " : "held ") +
        std::to_string(std::lround(input.PointerPosition().x)));
  }
};

// `at` is an offset from the parent's position. The canvas has its middle at (540, 960), so an
// element at (0, 800) directly under it is reported at (540, 1760).
SceneObject& UIElement(Engine& engine, const char* name, SceneObject& parent, Vec2 at, Vec2 size,
                       bool active = true) {
  SceneObject& o = engine.CreateObject(name, &parent, active);
  o.GetTransform().SetLocalPosition({at.x, at.y, 0});
  o.Add<UIRect>(size);
  return o;
}

// A camera looking at two pressable boxes, one of them behind the "Play" button of a menu
// screen that spans the middle of the screen and covers the button "Behind"; a results
// screen that "Play" shows and "Close" destroys; a label and a hidden label.
class GameRunnerTest : public ::testing::Test {
 protected:
  struct Result {
    int status = 0;
    std::string err;
    std::vector<TraceLine> trace;
    // Gives each log text that starts with `prefix` as "text @frame", in trace order. An empty
    // prefix takes them all.
    std::vector<std::string> Logs(const std::string& prefix = "") const {
      std::vector<std::string> out;
      for (const TraceLine& line : Of(trace, "log"))
        if (line["text"].starts_with(prefix)) out.push_back(line["text"] + " @" + line["frame"]);
      return out;
    }
  };

  GameRunnerTest() {
    // The order of adding gives the index: "Fixture" is 0 and is opened by default, "Second" is 1.
    // The builder runs during Run, not here, so it sees what a test has set on the fixture in the
    // meantime.
    setup.scenes.Add({"Fixture", [this](Engine& engine) { BuildFixture(engine); }});
    setup.scenes.Add({"Second", [](Engine& engine) {
                        engine.CreateObject("Camera").Add<Camera>();
                        engine.CreateObject("Canvas").Add<Canvas>();
                      }});
    // Each runner gets a new, empty store in memory, so no progress passes from one run to the
    // next or reaches the disk.
    setup.makeStore = [](std::function<void(std::string_view)>) {
      return std::make_unique<MemoryPreferencesStore>();
    };
  }

  void BuildFixture(Engine& engine) {
    SceneObject& camera = engine.CreateObject("Camera");
    camera.Add<Camera>();
    // Ten units back from the plane z = 0, in which the boxes stand.
    camera.GetTransform().SetPosition({0, 0, -10});
    if (watchPointer) camera.Add<PointerWatcher>();

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Add<Canvas>(sort_order::kScreens);
    // Reaches from 200 to 400 right of the middle. That is inside the menu panel, which is 1080
    // wide, but outside "Play", which ends at 150, so a click at its centre meets the bare panel
    // while the menu is shown.
    SceneObject& behind = UIElement(engine, "Behind", canvas, {300, 0}, {200, 200});
    behind.Add<Image>();
    behind.Add<Button>();
    SceneObject& menu = UIElement(engine, "Menu", canvas, {0, 0}, {1080, 400});
    menu.Add<Image>();
    menu.Add<ScreenMarker>();
    SceneObject& play = UIElement(engine, "Play", menu, {0, 0}, {300, 300});
    play.Add<Image>();
    play.Add<Label>("Play");
    // Lies from 300 to 900 below the middle. Once "Play" has swapped the screens, the middle is
    // free of UI and a second tap there can reach the box.
    SceneObject& results = UIElement(engine, "Results", canvas, {0, -600}, {800, 600}, false);
    results.Add<Image>();
    results.Add<ScreenMarker>();
    SceneObject& close = UIElement(engine, "Close", results, {0, 0}, {200, 100});
    close.Add<Image>();
    UIElement(engine, "Score", canvas, {0, 800}, {400, 100}).Add<Label>("Score 10");
    UIElement(engine, "Hint", canvas, {0, 600}, {400, 100}, false).Add<Label>("tap to start");

    // The handlers run long after this function has returned, so they hold their own copies of
    // these Refs.
    Ref<SceneObject> menuRef(menu), resultsRef(results);
    play.Add<Button>().onClick.Subscribe([menuRef, resultsRef] {
      menuRef->SetActive(false);
      resultsRef->SetActive(true);
    });
    close.Add<Button>().onClick.Subscribe([&engine, resultsRef] { engine.Destroy(*resultsRef); });

    SceneObject& box = engine.CreateObject("Box");  // on screen behind "Play"
    box.Add<BoxCollider>();
    box.Add<Recorder>();
    SceneObject& crate = engine.CreateObject("Crate");  // lower right, in the open
    crate.GetTransform().SetPosition({2, -3, 0});
    // An uneven scale, so that inspect's output shows which axis each number belongs to.
    crate.GetTransform().SetLocalScale({1, 2, 1});
    crate.Add<BoxCollider>();
    crate.Add<Recorder>();
    SceneObject& walker = engine.CreateObject("Walker");  // lower left, in the open
    walker.GetTransform().SetPosition({-2, -3, 0});
    walker.Add<BoxCollider>();
    auto animations = std::make_shared<AnimationSet>();
    int stand = animations->AddState("Stand", nullptr);
    int walk = animations->AddState("Walk", nullptr);
    // Leads from "Stand" to "Walk" once the bool is true. Walker sets it when pressed, and inspect
    // shows the change of state.
    animations->AddSwitch(animations->AddBool("walking"), true, {stand}, walk);
    walker.Add<Animator>(animations);
    walker.Add<Walker>();
  }

  // Plays one run from start to end; std::nullopt means a run without a script, which is not the
  // same as an empty one. Every call makes a new runner, so a test may change the options and call
  // it again.
  Result Run(std::optional<std::string> scriptText) {
    Result result;
    // Declared before the runner, which is given `err` at construction, so that the streams
    // outlive it.
    std::ostringstream err, trace;
    GameRunner runner(options, setup, err);
    // Parsing comes after the runner is made because it needs the runner's list of commands.
    // `parsed` lives outside the if since Run gets a pointer to the script inside it.
    std::optional<ScriptParse> parsed;
    if (scriptText) {
      parsed = ParseScript(*scriptText, "test.script", runner.Commands());
      EXPECT_EQ(parsed->error, "");
    }
    result.status = runner.Run(parsed ? &parsed->script : nullptr, &trace);
    result.err = err.str();
    result.trace = test::ReadTrace(trace.str());
    return result;
  }

  LaunchOptions options;
  RunnerSetup setup;
  // Read while the scene is built, so it has to be set before Run. It stays off elsewhere to keep
  // pointer lines out of the logs.
  bool watchPointer = false;
};

TEST_F(GameRunnerTest, TraceRunsFromStartToQuit) {
  Result r = Run(std::nullopt);
  ASSERT_EQ(r.status, 0);
  // The checks below index the second and third lines directly, so a shorter trace must stop the
  // test here.
  ASSERT_GE(r.trace.size(), 4u);
  EXPECT_EQ(r.trace.front().raw, R"({"t":0.000,"frame":0,"ev":"start","seed":1})");
  EXPECT_EQ(r.trace[1].raw, R"({"t":0.000,"frame":0,"ev":"scene","index":0,"name":"Fixture"})");
  EXPECT_EQ(r.trace[2].raw, R"({"t":0.000,"frame":0,"ev":"screen","name":"Menu","shown":true})");
  // Without a script the run lasts a second; quitting tells the behaviours it pauses.
  EXPECT_EQ(r.Logs(), (std::vector<std::string>{"Box paused @60", "Crate paused @60"}));
  // One second at the default 60 frames a second ends at frame 60.
  EXPECT_EQ(r.trace.back().raw, R"({"t":1.000,"frame":60,"ev":"quit"})");
}

TEST_F(GameRunnerTest, TapOnAButtonClicksItAndTapsElsewhereDoNot) {
  // The first tap is at x = 108 of 1080, on the panel but left of "Play", which spans 390 to 690.
  // The second is beside all elements. Only the third, in the middle, meets a button.
  Result r =
      Run("0.2 tap 0.1 0.5   # the menu panel, not a control\n"
          "0.3 tap 0.9 0.05  # nothing there\n"
          "0.5 tap 0.5 0.5\n");
  ASSERT_EQ(r.status, 0);
  auto clicks = Of(r.trace, "click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["name"], "Play");
  EXPECT_EQ(clicks[0]["frame"], "31");  // pressed at 30, released the next frame
}

TEST_F(GameRunnerTest, PressOverAButtonNeverReachesTheObjectBehindIt) {
  // The first tap clicks "Play", which hides the menu; the same tap again then reaches the box.
  Result r = Run("0.5 tap 0.5 0.5\n1.0 tap 0.5 0.5\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(Of(r.trace, "click").size(), 1u);
  // The prefix "Box p" takes both "pressed" and "paused" but leaves out "released". There is a
  // single press, from the second tap: the first one, at frame 30, stopped at the button.
  EXPECT_EQ(r.Logs("Box p"), (std::vector<std::string>{"Box pressed @60", "Box paused @120"}));
}

TEST_F(GameRunnerTest, ObjectCommandsPressWhereTheCameraSeesTheObject) {
  Result r = Run("0.5 tap-object Crate\n1.0 hold-object Crate\n1.5 release\n");
  ASSERT_EQ(r.status, 0);
  // A tap lets go on the next frame, 31, while a hold lasts until the release command at 1.5,
  // frame 90. One more second after that command gives the pause at frame 150.
  EXPECT_EQ(r.Logs("Crate"), (std::vector<std::string>{"Crate pressed @30", "Crate released @31",
                                                       "Crate pressed @60", "Crate released @90",
                                                       "Crate paused @150"}));
}

TEST_F(GameRunnerTest, ClickGoesToWhateverIsOnTopAtTheControlsCentre) {
  // "Behind" lies under the menu panel until "Play" hides the menu.
  Result r = Run("0.5 click Behind\n1.0 click Play\n1.5 click Behind\n");
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> clicks;
  for (const TraceLine& c : Of(r.trace, "click"))
    clicks.push_back(c["name"] + " @" + c["frame"]);
  // The first command, at frame 30, lands on the panel and leaves no click. The other two press at
  // 60 and 90 and click on release, one frame later.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play @61", "Behind @91"}));
}

TEST_F(GameRunnerTest, DragMovesEvenlyEachFrameAndReleasesAtTheEnd) {
  watchPointer = true;
  options.fps = 10;
  // At 10 frames a second the 0.4 seconds are four steps of 1080 / 4 = 270 pixels. The pointer
  // goes down at 0 on frame 1, is held through 810 on frame 4 and goes up at 1080 on frame 5.
  Result r = Run("0.1 drag 0 0.5 1 0.5 0.4\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.Logs("held"),
            (std::vector<std::string>{"held 0 @1", "held 270 @2", "held 540 @3", "held 810 @4"}));
  EXPECT_EQ(r.Logs("up"), (std::vector<std::string>{"up 1080 @5"}));
  // The run ends a second after the drag has finished, not after it began.
  EXPECT_EQ(r.trace.back()["t"], "1.500");
}

TEST_F(GameRunnerTest, ScreensAreTracedWhenShownHiddenOrDestroyed) {
  // One click on "Play" changes two screens in the same frame, 31. "Close" destroys its screen
  // instead of hiding it, and this too is traced as no longer shown.
  Result r = Run("0.5 click Play\n1.0 click Close\n");
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> screens;
  for (const TraceLine& s : Of(r.trace, "screen"))
    screens.push_back(s["name"] + " " + s["shown"] + " @" + s["frame"]);
  // "Results" starts hidden, which is not an event.
  EXPECT_EQ(screens, (std::vector<std::string>{"Menu true @0", "Menu false @31", "Results true @31",
                                               "Results false @61"}));
}

TEST_F(GameRunnerTest, InspectReportsLabelsButtonsStatesHiddenAndUnknownObjects) {
  // The first six inspects share one moment, since "+0" adds no time. The walker is then tapped
  // and inspected again 0.1 seconds later, after the press has changed its state.
  Result r =
      Run("0.5 inspect Play\n+0 inspect Score\n+0 inspect Hint\n+0 inspect Crate\n"
          "+0 inspect Nobody\n+0 inspect Walker\n+0 tap-object Walker\n+0.1 inspect Walker\n");
  ASSERT_EQ(r.status, 0);
  auto seen = Of(r.trace, "inspect");
  ASSERT_EQ(seen.size(), 7u);
  const char* prefix = R"({"t":0.500,"frame":30,"ev":"inspect",)";
  EXPECT_EQ(seen[0].raw, std::string(prefix) +
                             R"("name":"Play","found":true,"shown":true,"text":"Play",)"
                             R"("interactable":true,"scale":[1,1,1],"position":[540,960,0],)"
                             R"("state":null})");
  EXPECT_EQ(seen[1]["text"], "Score 10");
  // A label without a Button has no interactable value at all, which is null and not false.
  EXPECT_EQ(seen[1]["interactable"], "null");
  EXPECT_EQ(seen[1]["position"], "[540,1760,0]");
  // A hidden object is still found, and its text can still be read.
  EXPECT_EQ(seen[2]["found"], "true");
  EXPECT_EQ(seen[2]["shown"], "false");
  EXPECT_EQ(seen[2]["text"], "tap to start");
  EXPECT_EQ(seen[3]["text"], "null");
  EXPECT_EQ(seen[3]["scale"], "[1,2,1]");
  EXPECT_EQ(seen[3]["position"], "[2,-3,0]");
  EXPECT_EQ(seen[4].raw, std::string(prefix) +
                             R"("name":"Nobody","found":false,"shown":null,"text":null,)"
                             R"("interactable":null,"scale":null,"position":null,"state":null})");
  // The state of the object's animator, as it changes.
  EXPECT_EQ(seen[5]["state"], "Stand");
  EXPECT_EQ(seen[6]["state"], "Walk");
}

// A script line whose target cannot be used, with the message expected for it.
struct BadTarget {
  const char* script;
  const char* message;
};
void PrintTo(const BadTarget& c, std::ostream* os) {
  *os << test::Printable(c.script);
}

class GameRunnerTargetTest : public GameRunnerTest,
                             public ::testing::WithParamInterface<BadTarget> {};

TEST_P(GameRunnerTargetTest, ExitsWithTheLineAndKeepsTheTraceSoFar) {
  // The leading inspect puts a record into the trace before the failure, and it makes the line
  // under test the second one, as the messages say.
  Result r = Run(std::string("0.2 inspect Crate\n") + GetParam().script);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, GetParam().message + std::string("\n"));
  ASSERT_FALSE(r.trace.empty());
  EXPECT_TRUE(r.trace.back().Is("inspect"));
  // A run stopped by an error has no quit record, which tells it apart from one that ended
  // normally.
  EXPECT_TRUE(Of(r.trace, "quit").empty());
}

// "Hint" and "Results" exist but start hidden, which is a different error from an unknown name.
// "Crate" is shown but has no UIRect, so click refuses it although tap-object works on it. The
// quotes let a name contain a blank.
INSTANTIATE_TEST_SUITE_P(
    Targets, GameRunnerTargetTest,
    ::testing::Values(
        BadTarget{"0.5 click Nobody", "test.script:2: no object is named 'Nobody'"},
        BadTarget{"0.5 click Hint", "test.script:2: 'Hint' is not shown"},
        BadTarget{"0.5 click Crate", "test.script:2: 'Crate' is not a UI element"},
        BadTarget{"0.5 tap-object \"Big Crate\"", "test.script:2: no object is named 'Big Crate'"},
        BadTarget{"0.5 hold-object Results", "test.script:2: 'Results' is not shown"}));

// One script with its frame rate and the frames expected for its inspects. Without `until` the run
// ends a second after its last command, or at a quit command.
struct Timing {
  int fps;
  std::optional<double> until;
  const char* script;
  std::vector<std::string> inspectFrames;
  const char* quitTime;
  const char* quitFrame;
};
void PrintTo(const Timing& c, std::ostream* os) {
  *os << c.fps << "fps_";
  // Printed only when set, since an empty optional has no value to read.
  if (c.until) *os << "until" << *c.until << "_";
  *os << test::Printable(c.script);
}

class GameRunnerTimingTest : public GameRunnerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(GameRunnerTimingTest, CommandsRunAtTheFirstFrameAtOrAfterTheirTime) {
  options.fps = GetParam().fps;
  options.until = GetParam().until;
  Result r = Run(GetParam().script);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> frames;
  for (const TraceLine& line : Of(r.trace, "inspect"))
    frames.push_back(line["frame"]);
  EXPECT_EQ(frames, GetParam().inspectFrames);
  EXPECT_TRUE(r.trace.back().Is("quit"));
  EXPECT_EQ(r.trace.back()["t"], GetParam().quitTime);
  EXPECT_EQ(r.trace.back()["frame"], GetParam().quitFrame);
}

// The first row ends at 0.5 + 0.25 + 1 = 1.75 seconds, which is frame 105 at 60 frames a second.
// At 10 frames a second a command for 0.55 waits for frame 6, at 0.6. An `until` of 0.3 ends at
// frame 18, before the command at 2 is due, and an `until` of 3 keeps the run going past its last
// command. The quit at 0.6 leaves the inspect at 0.7 unplayed.
INSTANTIATE_TEST_SUITE_P(
    Times, GameRunnerTimingTest,
    ::testing::Values(
        Timing{60, {}, "0.5 inspect Crate\n+0.25 inspect Crate\n", {"30", "45"}, "1.750", "105"},
        // 0.1 + 0.2 is a little over 0.3 in binary; it still belongs to frame 18.
        Timing{60, {}, "0.1 inspect Crate\n+0.2 inspect Crate\n", {"6", "18"}, "1.300", "78"},
        Timing{10, {}, "0.55 inspect Crate\n", {"6"}, "1.600", "16"},
        Timing{60, 0.3, "2 inspect Crate\n", {}, "0.300", "18"},
        Timing{60, 3.0, "0.5 inspect Crate\n", {"30"}, "3.000", "180"},
        Timing{60, {}, "0.5 inspect Crate\n0.6 quit\n0.7 inspect Crate\n", {"30"}, "0.600", "36"}));

TEST_F(GameRunnerTest, ApplicationEventsReachTheBehaviours) {
  Result r =
      Run("0.5 focus lost\n0.6 focus gained\n0.7 pause\n0.8 resume\n0.9 screenshot shot.png\n"
          "1.0 quit\n");
  ASSERT_EQ(r.status, 0);
  // The pause at frame 60 comes from quitting, in addition to the scripted one at frame 42 that
  // was already resumed.
  EXPECT_EQ(r.Logs("Crate"), (std::vector<std::string>{"Crate focus lost @30",
                                                       "Crate focus gained @36", "Crate paused @42",
                                                       "Crate resumed @48", "Crate paused @60"}));
  // The screenshot command does not fail here: it leaves a log line and the run goes on to its
  // quit.
  EXPECT_EQ(r.Logs("screenshot"),
            (std::vector<std::string>{
                "screenshot shot.png skipped: the headless runner draws no frames @54"}));
  EXPECT_TRUE(r.trace.back().Is("quit"));
}

TEST_F(GameRunnerTest, WhatTheStoreLogsWhileLoadingIsTracedAndEchoed) {
  options.echoLog = true;
  setup.makeStore = [](std::function<void(std::string_view)> log) {
    // Called while the store is being made, so before any scene is open. The line must still be in
    // the trace, right after the start record and ahead of the scene's.
    log("store was damaged");
    return std::make_unique<MemoryPreferencesStore>();
  };
  Result r = Run(std::nullopt);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.trace[1].raw, R"({"t":0.000,"frame":0,"ev":"log","text":"store was damaged"})");
  // The echo holds the bare texts, one to a line, without time or frame.
  EXPECT_EQ(r.err, "store was damaged\nBox paused\nCrate paused\n");
}

TEST_F(GameRunnerTest, OpenSceneBuildsThatSceneAndCallsTheAppOnce) {
  options.openScene = 1;
  std::vector<int> opened;
  setup.onFirstSceneOpened = [&opened](Engine& engine, int index) {
    opened.push_back(index);
    // Made persistent from within the callback; the inspect at 0.5 then finds it in the running
    // game.
    engine.MarkPersistent(engine.CreateObject("Manager"));
  };
  Result r = Run("0.5 inspect Manager\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(opened, std::vector<int>{1});
  auto scenes = Of(r.trace, "scene");
  // One scene record means that scene 1 was opened directly, without passing through scene 0.
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "Second");
  EXPECT_EQ(Of(r.trace, "inspect")[0]["found"], "true");

  // With two scenes the valid indexes are 0 and 1. The run is refused before it writes even a
  // start record.
  options.openScene = 2;
  Result outside = Run(std::nullopt);
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(outside.err, "--open-scene 2: the build order has 2 scenes\n");
  EXPECT_TRUE(outside.trace.empty());
}

}  // namespace
}  // namespace bf
