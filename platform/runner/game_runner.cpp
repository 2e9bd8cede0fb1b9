#include "platform/runner/game_runner.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <limits>
#include <optional>

#include "platform/audio/audio_system.h"
#include "platform/prefs/preferences_store.h"
#include "platform/runner/quit_signals.h"
#include "platform/runner/script_commands.h"
#include "platform/runner/script_player.h"
#include "platform/runner/trace_writer.h"
#include "platform/runner/ui_trace.h"
#include "platform/runtime/runtime.h"
#include "platform/text/quoted_text.h"
#include "platform/text/text_file.h"

namespace bf {

GameRunner::GameRunner(LaunchOptions options, RunnerSetup setup, std::ostream& err)
    : options_(std::move(options)), setup_(std::move(setup)), err_(err) {
  RegisterStandardCommands(commands_);
  commands_.Register(
      {"screenshot", {TextArg("PATH")}, [](CommandContext& c, const ScriptLine& line) {
         c.engine.Log("screenshot " + line.args[0].text +
                      " skipped: the headless runner draws no frames");
         return std::string();
       }});
}

int GameRunner::Run() {
  std::optional<Script> script;
  if (options_.scriptPath) {
    const std::string& path = *options_.scriptPath;
    std::string text;
    const int err = path == "-" ? ReadWholeStream(std::cin, text, kLargestScriptBytes)
                                : ReadWholeFile(path, text, kLargestScriptBytes);
    if (err != 0) {
      err_ << "cannot read the script " << (path == "-" ? "from standard input" : OneLine(path))
           << " (" << ErrorText(err, kLargestScriptBytes) << ")\n";
      return 2;
    }
    ScriptParse parsed = ParseScript(text, path == "-" ? "stdin" : OneLine(path), commands_);
    if (!parsed.error.empty()) {
      err_ << parsed.error << "\n";
      return 2;
    }
    script = std::move(parsed.script);
  }

  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  if (options_.tracePath) {
    if (*options_.tracePath == "-") {
      trace = &std::cout;
    } else {
      // Writing into a FIFO or a device could block or go nowhere.
      struct stat info {};
      if (::stat(options_.tracePath->c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        err_ << "cannot write the trace " << OneLine(*options_.tracePath)
             << " (not a regular file)\n";
        return 2;
      }
      traceFile.open(*options_.tracePath, std::ios::binary | std::ios::trunc);
      if (!traceFile) {
        err_ << "cannot write the trace " << OneLine(*options_.tracePath) << "\n";
        return 2;
      }
      trace = &traceFile;
    }
  }
  return Run(script ? &*script : nullptr, trace);
}

int GameRunner::Run(const Script* script, std::ostream* trace) {
  int first = options_.openScene.value_or(0);
  if (options_.openSceneName) {
    first = setup_.scenes.IndexOf(*options_.openSceneName);
    if (first < 0) {
      err_ << "--open-scene: no scene is named " << QuoteInput(*options_.openSceneName) << "\n";
      return 2;
    }
  }
  if (!setup_.scenes.Contains(first)) {
    err_ << "--open-scene " << first << ": the build order has " << setup_.scenes.Count()
         << " scenes\n";
    return 2;
  }

  std::optional<TraceWriter> writer;
  if (trace) writer.emplace(*trace);
  writer_ = writer ? &*writer : nullptr;
  if (writer_)
    writer_->Record(TraceRecord("start").Add("seed", static_cast<int64_t>(options_.seed)));

  // What the store says is about the player's progress, so it is said on standard error too.
  std::unique_ptr<PreferencesStore> store = setup_.makeStore([this](std::string_view line) {
    LogLine(line);
    if (!options_.echoLog) err_ << line << "\n";
  });
  Runtime runtime(*store, options_.seed);
  Engine& engine = runtime.GetEngine();
  engine.SetTrace(writer_);
  engine.GetLogger().AddSink([this](std::string_view line) { LogLine(line); });
  engine.SetSceneList(setup_.scenes);
  if (options_.mute) engine.Subsystem<AudioSystem>().SetSilenced(Silence::CommandLine, true);
  if (setup_.onEngineReady) setup_.onEngineReady(engine);
  // Clicks and screens are looked for only for the trace: without one nothing would read them.
  std::optional<UITrace> uiTrace;
  if (writer_) uiTrace.emplace(engine);
  Event<int>::Id firstLoad = 0;
  if (setup_.onFirstSceneOpened)
    firstLoad = engine.sceneLoaded.Subscribe([&](int index) {
      engine.sceneLoaded.Unsubscribe(firstLoad);
      setup_.onFirstSceneOpened(engine, index);
    });
  engine.LoadScene(first);
  if (pacer_) pacer_->Start(runtime);

  ScriptPlayer player(script ? *script : Script{}, commands_, runtime);
  // The QA bot ends the run itself; the limit only guards against a game that never ends.
  constexpr double kAutoplayLimit = 3600;
  // A window without a script stays open until it is closed.
  double scriptEnd = pacer_ && !script ? std::numeric_limits<double>::infinity() : player.EndTime();
  double end = options_.until.value_or(options_.autoplay ? kAutoplayLimit : scriptEnd);
  // Commands run at the start of their frame, at the frame's time.
  ScriptPlayer::Status status = ScriptPlayer::Status::Playing;
  double now = 0;
  Event<>::Id commandHook = runtime.frameStarted.Subscribe([&] {
    if (status == ScriptPlayer::Status::Playing) status = player.RunDue(now);
  });
  double previous = 0;
  bool quit = false;
  QuitSignals quitSignals;
  int exitStatus = 0;
  for (int64_t frame = 0;; ++frame) {
    std::optional<double> paced = pacer_ ? pacer_->NextFrame(frame)
                                         : std::optional(static_cast<double>(frame) / options_.fps);
    // The window was closed, or a quit signal came: the run ends as it does at its end time.
    if (!paced || QuitSignals::Raised()) break;
    now = *paced;
    if (writer_) writer_->SetNow(now, frame);
    runtime.Frame(now - previous);
    previous = now;
    if (status == ScriptPlayer::Status::Failed) {
      err_ << player.Error() << "\n";
      break;
    }
    if (status == ScriptPlayer::Status::Quit) {
      quit = true;
      break;
    }
    if (uiTrace) uiTrace->CheckScreens();
    if (pacer_) pacer_->FinishFrame(engine);
    if (setup_.afterFrame)
      if (std::optional<int> ended = setup_.afterFrame(engine)) {
        exitStatus = *ended;
        break;
      }
    if (now + Clock::kEpsilon >= end) {
      if (setup_.onTimeLimit) setup_.onTimeLimit(end);
      break;
    }
  }
  runtime.frameStarted.Unsubscribe(commandHook);
  bool failed = !player.Error().empty();
  if (!failed) {
    if (!quit) runtime.Quit();
    if (writer_) writer_->Record(TraceRecord("quit"));
  }
  if (pacer_) pacer_->Stop(engine);
  // Whatever the engine's teardown logs comes after the run and stays out of the trace.
  engine.SetTrace(nullptr);
  writer_ = nullptr;
  if (writer) writer->Flush();
  if (failed) return 2;
  // A full disk or a closed pipe must not pass for a complete trace.
  if (trace && !*trace) {
    err_ << "the trace could not be written in full\n";
    return 1;
  }
  return exitStatus;
}

void GameRunner::LogLine(std::string_view line) {
  if (writer_) writer_->Record(TraceRecord("log").Add("text", std::string(line)));
  if (options_.echoLog) err_ << line << "\n";
}

}  // namespace bf
