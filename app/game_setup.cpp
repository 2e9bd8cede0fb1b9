/*
 * Turns launch options into the parts a run needs. PrepareGame loads the settings and remote
 * configuration before any engine exists, so a bad file stops the launch early. MakeRunnerSetup
 * then packs the scenes, the store factory and hooks for the runner to call later; the simulated
 * services are made only in one of those hooks, through GameServices::Attach. The console commands
 * reach them through the same GameServices object, so they can be registered before the services
 * exist.
 */
#include "app/game_setup.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/build_order.h"
#include "bot/qa_bot.h"
#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/file_preferences_store.h"
#include "platform/runner/number_text.h"
#include "platform/services/remote_config_json.h"
#include "platform/services/simulated_services.h"
#include "platform/text/quoted_text.h"
#include "scenes/manager_object.h"

namespace bf {

namespace {

// The files that ship with the game lie beside the executable (the build copies them there);
// a program built elsewhere (a test) reads them from the source tree.
std::string ShippedPath(const char* name, const char* fromSource) {
  // With an error code, a failed lookup of the executable does not throw but falls through to the
  // source tree path.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path beside = exe.parent_path() / name;
    if (std::filesystem::exists(beside)) return beside.string();
  }
  // Returned without a check that it exists, which is why ShippedRemoteConfigPath tests its path
  // again.
  return std::string(fromSource);
}

std::string SettingsPath() {
  return ShippedPath("build_settings.ini", BF_SETTINGS_FILE);
}

// The studio's remote configuration, which the simulated analytics service delivers unless
// --remote-config names another. Without the file no configuration arrives at all.
std::optional<std::string> ShippedRemoteConfigPath() {
  std::string path = ShippedPath("remote_config.json", BF_REMOTE_CONFIG_FILE);
  std::error_code ec;
  // A path that cannot be examined counts as absent here, since this form of exists returns false
  // on an error.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  return path;
}

constexpr double kLongestAdWatch = 3600;

// Checks the second argument against two allowed words, so the line must already have two. Empty
// means accepted; otherwise, with "on" and "off", the text starts "expected on or off, got" and
// quotes the input.
std::string OnOff(std::vector<ScriptArg>& args, const char* a, const char* b) {
  const std::string& v = args[1].text;
  return v == a || v == b ? std::string()
                          : std::string("expected ") + a + " or " + b + ", got " + QuoteInput(v);
}

// With --autoplay, hands the runner the QA bot as its after-frame hook.
void InstallQaBot(RunnerSetup& runner, const LaunchOptions& options,
                  const std::vector<GameScene>& scenes, std::ostream& report, std::ostream& err) {
  if (!options.autoplay) return;
  // Any value other than lose or random plays to win.
  BotMode mode = *options.autoplay == "lose"     ? BotMode::Lose
                 : *options.autoplay == "random" ? BotMode::Random
                                                 : BotMode::Win;
  // Both hooks below share the bot, so it lives as long as either of them does.
  auto bot = std::make_shared<QaBot>(mode, options.challenges, options.seed, report, err,
                                     Strategies(scenes));
  runner.afterFrame = [bot](Engine& engine) -> std::optional<int> {
    // An empty optional lets the run go on; a status ends it.
    if (bot->AfterFrame(engine)) return std::nullopt;
    return bot->ExitStatus();
  };
  // A run cut short by its time limit must not read as the N challenges it was asked for.
  runner.onTimeLimit = [bot, challenges = options.challenges, &err](double seconds) {
    // A count of 0 asks for no particular number, so nothing is said. With 5 asked for and 3
    // reported, the message ends "after 3 of 5 challenges".
    if (challenges > 0 && bot->ChallengesReported() < challenges)
      err << "brackenfall: the run stopped at its time limit of " << NumberText(seconds)
          << " s after " << bot->ChallengesReported() << " of " << challenges << " challenges\n";
  };
}

}  // namespace

std::optional<GameSetup> PrepareGame(const LaunchOptions& options, std::string& error) {
  GameSetup setup;
  setup.options = options;
  BuildSettingsResult settings = LoadBuildSettings(SettingsPath());
  if (!settings.error.empty()) {
    error = settings.error;
    return std::nullopt;
  }
  setup.settings = settings.settings;
  // The option wins over the address from the settings file, so it is applied after loading.
  if (options.probeUrl) setup.settings.probeAddress = *options.probeUrl;
  // A path named in the options goes to the loader untested, and a loading error ends the
  // preparation. Only a shipped file that is absent is passed over, leaving remoteConfig empty.
  std::optional<std::string> remotePath =
      options.remoteConfigPath ? options.remoteConfigPath : ShippedRemoteConfigPath();
  if (remotePath) {
    RemoteConfigParse remote = LoadRemoteConfigFile(*remotePath);
    if (!remote.error.empty()) {
      error = remote.error;
      return std::nullopt;
    }
    setup.remoteConfig = std::move(remote.config);
  }
  return setup;
}

void TracePrefsWrites(Engine& engine) {
  // The hook keeps a bare pointer, so the engine must outlive every write to the store.
  Engine* e = &engine;
  engine.Prefs().onWrite = [e](std::string_view key, const PrefValue& value) {
    TraceRecord record("prefs");
    record.Add("key", key);
    // The visit adds the value under its own type instead of turning it into text first.
    std::visit([&](const auto& v) { record.Add("value", v); }, value);
    e->Trace(record);
  };
}

// The switches are set before the engine is given the services, so code reaching them through the
// engine finds them configured. The engine gets a bare pointer while this object keeps ownership,
// and so must outlive the engine's use of them.
void GameServices::Attach(Engine& engine, const GameSetup& setup) {
  services_ = std::make_unique<SimulatedServices>(engine, setup.settings);
  services_->SetOnline(setup.options.online);
  services_->SetAdFill(setup.options.adsFill);
  services_->SetSocialOk(setup.options.socialOk);
  if (setup.remoteConfig) services_->ScheduleRemoteConfig(*setup.remoteConfig);
  engine.SetServices(services_.get());
  TracePrefsWrites(engine);
}

GameServices::~GameServices() = default;

void RegisterGameCommands(CommandTable& commands, const GameServices& services) {
  // The handlers keep this address and call Get() each time they run, because the pointer inside
  // is null until Attach. The GameServices object must therefore outlive the command table.
  const GameServices* hub = &services;
  commands.Register({"end",
                     {ChoiceArg("result", {"win", "lose"})},
                     [](CommandContext&, const ScriptLine& line) -> std::string {
                       GameManager* gm = GameManager::Instance.Get();
                       // The handler's text is the error to report; an empty string means success.
                       if (!gm) return "end: there is no game manager yet";
                       gm->EndGame(line.args[0].text == "lose");
                       return {};
                     }});
  commands.Register({"network",
                     {ChoiceArg("state", {"online", "offline"})},
                     [hub](CommandContext&, const ScriptLine& line) -> std::string {
                       hub->Get()->SetOnline(line.args[0].text == "online");
                       return {};
                     }});
  // The value is declared as plain text because its valid form depends on the setting; checkLine
  // below does the real checking.
  CommandDef ads{"ads",
                 {ChoiceArg("setting", {"fill", "display", "watch", "reward"}), TextArg("value")},
                 [hub](CommandContext&, const ScriptLine& line) -> std::string {
                   const std::string& what = line.args[0].text;
                   const ScriptArg& value = line.args[1];
                   SimulatedServices* s = hub->Get();
                   // Any text but the expected word would switch the setting off, so this relies
                   // on checkLine refusing other words.
                   if (what == "fill") s->SetAdFill(value.text == "on");
                   if (what == "display") s->SetAdDisplayOk(value.text == "ok");
                   if (what == "watch") s->SetAdWatchSeconds(static_cast<float>(value.number));
                   if (what == "reward") s->SetAdRewardOn(value.text == "on");
                   return {};
                 }};
  ads.checkLine = [](std::vector<ScriptArg>& args) -> std::string {
    const std::string& what = args[0].text;
    if (what == "fill" || what == "reward") return OnOff(args, "on", "off");
    if (what == "display") return OnOff(args, "ok", "fail");
    // The overlay counts the seconds down in whole numbers; an hour is past any real ad.
    static const ArgDef kWatch = NumberArg("seconds", 0, kLongestAdWatch);
    std::string problem = kWatch.check(args[1]);
    // Only a real problem gets the prefix, since an empty string has to stay empty to mean
    // accepted.
    return problem.empty() ? problem : "watch " + problem;
  };
  commands.Register(std::move(ads));
  CommandDef remote{"remote",
                    {TextArg("KEY=VALUE")},
                    [hub](CommandContext&, const ScriptLine& line) -> std::string {
                      RemoteConfig config;
                      for (const ScriptArg& a : line.args) {
                        // Splits at the first equals sign, so "a=b=c" gives key "a" and value
                        // "b=c", and "a=" gives an empty value. A key repeated on the line keeps
                        // its last value.
                        size_t eq = a.text.find('=');
                        config[a.text.substr(0, eq)] = a.text.substr(eq + 1);
                      }
                      hub->Get()->DeliverRemoteConfig(std::move(config));
                      return {};
                    }};
  // One line may carry several pairs, which are delivered together as a single configuration.
  remote.lastRepeats = true;
  remote.checkLine = [](std::vector<ScriptArg>& args) -> std::string {
    // Refuses a pair with no equals sign or with an empty key. The order of the tests matters: an
    // empty text has no equals sign, so front() is not reached for it.
    for (const ScriptArg& a : args)
      if (a.text.find('=') == std::string::npos || a.text.front() == '=')
        return "expected KEY=VALUE, got " + QuoteInput(a.text);
    return {};
  };
  commands.Register(std::move(remote));
  commands.Register({"social",
                     {ChoiceArg("state", {"hide", "show"})},
                     [hub](CommandContext&, const ScriptLine& line) -> std::string {
                       hub->Get()->SetSocialHidden(line.args[0].text == "hide");
                       return {};
                     }});
}

// The hooks copy what they need from the setup but hold the services by reference, so the services
// must outlive the runner.
RunnerSetup MakeRunnerSetup(const GameSetup& setup, GameServices& services) {
  RunnerSetup runner;
  std::vector<GameScene> scenes = GameScenes(setup.settings);
  // The same list feeds the runner and, further down, the bot's strategies, so the two agree on
  // the scenes.
  runner.scenes = ToSceneList(scenes);
  runner.makeStore = [dataDir = setup.options.dataDir](std::function<void(std::string_view)> log) {
    return std::make_unique<FilePreferencesStore>(dataDir, std::move(log));
  };
  runner.onEngineReady = [&services, setup](Engine& engine) { services.Attach(engine, setup); };
  BuildSettings settings = setup.settings;
  runner.onFirstSceneOpened = [settings](Engine& engine, int index) {
    // A scene opened directly has no start-up scene to make the persistent manager object.
    if (index != 0) BuildManagerObject(engine, settings);
  };
  // The demo's lines go to standard output, one a challenge; a stuck game is told on standard
  // error.
  InstallQaBot(runner, setup.options, scenes, std::cout, std::cerr);
  return runner;
}

}  // namespace bf
