#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/core/scene_list.h"
#include "platform/runner/command_table.h"
#include "platform/runner/frame_pacer.h"
#include "platform/runner/launch_options.h"
#include "platform/runner/script.h"

namespace bf {

class Engine;
class PreferencesStore;
class TraceWriter;

// What the app hands the runner: the game's scenes and its concrete services.
struct RunnerSetup {
  SceneList scenes;
  // Makes the preferences store. It may log while it loads, before the engine exists; `log`
  // still reaches the trace.
  std::function<std::unique_ptr<PreferencesStore>(std::function<void(std::string_view)> log)>
      makeStore;
  // Called once, right after the first scene is built, with its build index: with
  // --open-scene the start-up scene never runs, so the app makes the persistent manager here.
  std::function<void(Engine&, int sceneIndex)> onFirstSceneOpened;
  // Called once the engine exists, before its first frame: the app wires the outside
  // services here.
  std::function<void(Engine&)> onEngineReady;
  // Called after every frame (the QA bot plays here); returns the exit status to end the run
  // with, or nothing to go on.
  std::function<std::optional<int>(Engine&)> afterFrame;
  // Called when the run stops at its time limit (`seconds` of unscaled time) rather than by
  // itself.
  std::function<void(double seconds)> onTimeLimit;
};

// `brackenfall --headless`: the game on a fixed clock of --fps frames a second, driven by a
// script and observed through the trace. Frame n is at unscaled time n / fps; in each frame the
// commands due run first, then the engine's frame, then the screen check.
//
// A run is Begin, Frame until it returns false, then End; Run does all three in a loop. A
// driver whose frames come from outside (the browser's animation frames) calls the three
// itself.
class GameRunner {
 public:
  GameRunner(LaunchOptions options, RunnerSetup setup, std::ostream& err);
  ~GameRunner();
  GameRunner(const GameRunner&) = delete;
  GameRunner& operator=(const GameRunner&) = delete;

  // The standard commands and the headless screenshot; the app may add its own before Run.
  CommandTable& Commands() { return commands_; }
  // Hands the pacing of frames to a driver (the window); without one, the fixed clock.
  void SetPacer(FramePacer* pacer) { pacer_ = pacer; }

  // Reads the script and opens the trace that the options name, then runs. Returns the exit
  // status: 0, or 2 after one message on `err` for a bad script, file or command, or 1 after
  // one when the trace could not be written.
  int Run();
  // Runs a parsed script (null: none) writing the trace to `trace` (null: no trace).
  int Run(const Script* script, std::ostream* trace);

  // Reads the script and opens the trace that the options name, makes the engine and requests
  // the first scene. Empty when the run has begun; else the exit status it ended with at once.
  std::optional<int> Begin();
  // The same with a parsed script (null: none) and a trace stream (null: none), which must
  // outlive the run.
  std::optional<int> Begin(const Script* script, std::ostream* trace);
  // One frame: its script commands, the engine's frame, the screen check, the after-frame
  // hook. False when the run is over (call End then, and Frame no more).
  bool Frame();
  // Ends the run: the engine quits, the trace is closed. Returns the exit status.
  int End();

 private:
  struct Session;
  void LogLine(std::string_view line);

  LaunchOptions options_;
  RunnerSetup setup_;
  std::ostream& err_;
  CommandTable commands_;
  TraceWriter* writer_ = nullptr;
  FramePacer* pacer_ = nullptr;
  std::unique_ptr<Session> session_;
};

}  // namespace bf
