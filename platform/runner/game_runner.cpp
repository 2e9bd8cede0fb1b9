#include "platform/runner/game_runner.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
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

// What lives from Begin to End: the files the options name, the engine, the script's player
// and where the run stands.
struct GameRunner::Session {
  std::optional<Script> script;
  std::ofstream traceFile;
  std::ostream* trace = nullptr;
  std::optional<TraceWriter> writer;
  std::unique_ptr<PreferencesStore> store;
  std::optional<Runtime> runtime;
  std::optional<UITrace> uiTrace;
  std::optional<ScriptPlayer> player;
  std::optional<QuitSignals> quitSignals;
  Event<int>::Id firstLoad = 0;
  Event<>::Id commandHook = 0;
  ScriptPlayer::Status status = ScriptPlayer::Status::Playing;
  double end = 0;
  double now = 0;
  double previous = 0;
  int64_t frame = 0;
  bool quit = false;
  int exitStatus = 0;
};

GameRunner::~GameRunner() = default;

int GameRunner::Run() {
  if (std::optional<int> ended = Begin()) return *ended;
  while (Frame()) {
  }
  return End();
}

int GameRunner::Run(const Script* script, std::ostream* trace) {
  if (std::optional<int> ended = Begin(script, trace)) return *ended;
  while (Frame()) {
  }
  return End();
}

std::optional<int> GameRunner::Begin() {
  auto session = std::make_unique<Session>();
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
    session->script = std::move(parsed.script);
  }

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
      session->traceFile.open(*options_.tracePath, std::ios::binary | std::ios::trunc);
      if (!session->traceFile) {
        err_ << "cannot write the trace " << OneLine(*options_.tracePath) << "\n";
        return 2;
      }
      trace = &session->traceFile;
    }
  }
  session_ = std::move(session);
  const Script* script = session_->script ? &*session_->script : nullptr;
  return Begin(script, trace);
}

std::optional<int> GameRunner::Begin(const Script* script, std::ostream* trace) {
  int first = options_.openScene.value_or(0);
  if (options_.openSceneName) {
    first = setup_.scenes.IndexOf(*options_.openSceneName);
    if (first < 0) {
      err_ << "--open-scene: no scene is named " << QuoteInput(*options_.openSceneName) << "\n";
      session_.reset();
      return 2;
    }
  }
  if (!setup_.scenes.Contains(first)) {
    err_ << "--open-scene " << first << ": the build order has " << setup_.scenes.Count()
         << " scenes\n";
    session_.reset();
    return 2;
  }
  if (!session_) session_ = std::make_unique<Session>();
  Session& s = *session_;

  s.trace = trace;
  if (trace) s.writer.emplace(*trace);
  writer_ = s.writer ? &*s.writer : nullptr;
  if (writer_)
    writer_->Record(TraceRecord("start").Add("seed", static_cast<int64_t>(options_.seed)));

  // What the store says is about the player's progress, so it is said on standard error too.
  s.store = setup_.makeStore([this](std::string_view line) {
    LogLine(line);
    if (!options_.echoLog) err_ << line << "\n";
  });
  Runtime& runtime = s.runtime.emplace(*s.store, options_.seed);
  Engine& engine = runtime.GetEngine();
  engine.SetTrace(writer_);
  engine.GetLogger().AddSink([this](std::string_view line) { LogLine(line); });
  engine.SetSceneList(setup_.scenes);
  if (options_.mute) engine.Subsystem<AudioSystem>().SetSilenced(Silence::CommandLine, true);
  if (setup_.onEngineReady) setup_.onEngineReady(engine);
  // Clicks and screens are looked for only for the trace: without one nothing would read them.
  if (writer_) s.uiTrace.emplace(engine);
  if (setup_.onFirstSceneOpened)
    s.firstLoad = engine.sceneLoaded.Subscribe([this, &engine](int index) {
      engine.sceneLoaded.Unsubscribe(session_->firstLoad);
      setup_.onFirstSceneOpened(engine, index);
    });
  engine.LoadScene(first);
  if (pacer_) pacer_->Start(runtime);

  ScriptPlayer& player = s.player.emplace(script ? *script : Script{}, commands_, runtime);
  // The QA bot ends the run itself; the limit only guards against a game that never ends.
  constexpr double kAutoplayLimit = 3600;
  // A window without a script stays open until it is closed.
  double scriptEnd = pacer_ && !script ? std::numeric_limits<double>::infinity() : player.EndTime();
  s.end = options_.until.value_or(options_.autoplay ? kAutoplayLimit : scriptEnd);
  // Commands run at the start of their frame, at the frame's time.
  s.commandHook = runtime.frameStarted.Subscribe([&s] {
    if (s.status == ScriptPlayer::Status::Playing) s.status = s.player->RunDue(s.now);
  });
  s.quitSignals.emplace();
  return std::nullopt;
}

bool GameRunner::Frame() {
  Session& s = *session_;
  Runtime& runtime = *s.runtime;
  Engine& engine = runtime.GetEngine();
  const int64_t frame = s.frame++;
  std::optional<double> paced =
      pacer_ ? pacer_->NextFrame(frame) : std::optional(static_cast<double>(frame) / options_.fps);
  // The window was closed, or a quit signal came: the run ends as it does at its end time. A
  // signal that came before the first frame lets that frame run, so that the store ends as
  // after any other quit.
  if (!paced || (frame > 0 && QuitSignals::Raised())) return false;
  s.now = *paced;
  if (writer_) writer_->SetNow(s.now, frame);
  runtime.Frame(s.now - s.previous);
  s.previous = s.now;
  if (s.status == ScriptPlayer::Status::Failed) {
    err_ << s.player->Error() << "\n";
    return false;
  }
  if (s.status == ScriptPlayer::Status::Quit) {
    s.quit = true;
    return false;
  }
  if (s.uiTrace) s.uiTrace->CheckScreens();
  if (pacer_) pacer_->FinishFrame(engine);
  if (setup_.afterFrame)
    if (std::optional<int> ended = setup_.afterFrame(engine)) {
      s.exitStatus = *ended;
      return false;
    }
  if (s.now + Clock::kEpsilon >= s.end) {
    if (setup_.onTimeLimit) setup_.onTimeLimit(s.end);
    return false;
  }
  return true;
}

int GameRunner::End() {
  Session& s = *session_;
  Runtime& runtime = *s.runtime;
  Engine& engine = runtime.GetEngine();
  runtime.frameStarted.Unsubscribe(s.commandHook);
  bool failed = !s.player->Error().empty();
  if (!failed) {
    if (!s.quit) runtime.Quit();
    if (writer_) writer_->Record(TraceRecord("quit"));
  }
  if (pacer_) pacer_->Stop(engine);
  // Whatever the engine's teardown logs comes after the run and stays out of the trace.
  engine.SetTrace(nullptr);
  writer_ = nullptr;
  if (s.writer) s.writer->Flush();
  int status = s.exitStatus;
  if (failed) {
    status = 2;
  } else if (s.trace && !*s.trace) {
    // A full disk or a closed pipe must not pass for a complete trace.
    err_ << "the trace could not be written in full\n";
    status = 1;
  }
  session_.reset();
  return status;
}

void GameRunner::LogLine(std::string_view line) {
  if (writer_) writer_->Record(TraceRecord("log").Add("text", std::string(line)));
  if (options_.echoLog) err_ << line << "\n";
}

}  // namespace bf
