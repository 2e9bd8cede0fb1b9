// The web page: the game in the browser. The page's query string holds the runner's options;
// the browser's animation frames step the runner; the page's title tells when the run ended.
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/runner/game_runner.h"
#include "platform/runner/launch_options.h"
#include "platform/runner/query_options.h"
#include "platform/services/simulated_services.h"
#include "platform/web/browser_link_opener.h"
#include "platform/web/browser_preferences_store.h"
#include "platform/web/vibration.h"
#include "platform/web/web_driver.h"
#include "services/game_sounds.h"

// clang-format off
EM_JS(char*, bf_page_query, (), {
  const query = location.search || "";
  const size = lengthBytesUTF8(query) + 1;
  const copy = _malloc(size);
  stringToUTF8(query, copy, size);
  return copy;
});

// The frame loop: one frame of the game an animation frame, after every save the last frames
// started is on disk.
EM_JS(void, bf_page_run, (), {
  const step = async () => {
    const saves = Module['bfPendingSaves'];
    if (saves.length) {
      Module['bfPendingSaves'] = [];
      await Promise.all(saves);
    }
    if (Module['_bf_page_frame']()) requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
});

EM_JS(void, bf_page_ended, (int status), {
  document.title = 'brackenfall: ended ' + status;
});

EM_JS(void, bf_page_say, (const char* line), {
  const box = document.getElementById('message');
  if (box) {
    box.textContent = UTF8ToString(line);
    box.hidden = false;
  }
});
// clang-format on

namespace {

// Everything a run keeps between animation frames; the page lives as long as its tab.
struct Page {
  bf::GameSetup setup;
  bf::GameServices services;
  std::unique_ptr<bf::WebDriver> driver;
  std::unique_ptr<bf::GameRunner> runner;
  bf::BrowserPreferencesStore* store = nullptr;
};

Page* thePage = nullptr;

void Ended(int status) {
  std::cout.flush();
  std::cerr.flush();
  bf_page_ended(status);
}

// A bad option or file: one line on the console and on the page, as on the command line.
int Refuse(const std::string& line) {
  std::cerr << "brackenfall: " << line << std::endl;
  bf_page_say(("brackenfall: " + line).c_str());
  Ended(2);
  return 2;
}

}  // namespace

// One frame; 0 once the run has ended.
extern "C" EMSCRIPTEN_KEEPALIVE int bf_page_frame() {
  Page* page = thePage;
  if (!page) return 0;
  if (page->store) page->store->NoticeFailedSaves();
  if (page->runner->Frame()) return 1;
  page->store = nullptr;
  Ended(page->runner->End());
  thePage = nullptr;
  return 0;
}

namespace {

std::vector<std::string> PageArguments(std::string& error) {
  char* raw = bf_page_query();
  std::string query(raw);
  free(raw);
  bf::QueryArgs parsed = bf::QueryToArgs(query);
  error = parsed.error;
  return parsed.args;
}

}  // namespace

int main() {
  std::string error;
  std::vector<std::string> args = PageArguments(error);
  if (!error.empty()) return Refuse(error);
  std::vector<std::string_view> views(args.begin(), args.end());
  bf::ParsedLaunch parsed =
      bf::ParseLaunchOptions(views, [](const char*) { return std::string(); });
  if (!parsed.error.empty()) return Refuse(parsed.error);
  const bf::LaunchOptions& options = parsed.options;

  auto* page = new Page;
  std::string problem;
  std::optional<bf::GameSetup> setup = bf::PrepareGame(options, problem);
  if (!setup) return Refuse(problem);
  page->setup = std::move(*setup);

  bf::RunnerSetup runnerSetup = bf::MakeRunnerSetup(page->setup, page->services);
  runnerSetup.makeStore = [page](std::function<void(std::string_view)> log) {
    auto store = std::make_unique<bf::BrowserPreferencesStore>(std::move(log));
    page->store = store.get();
    return store;
  };
  auto attach = runnerSetup.onEngineReady;
  runnerSetup.onEngineReady = [page, attach](bf::Engine& engine) {
    attach(engine);
    bf::SimulatedServices* services = page->services.Get();
    services->SetHapticMotor(bf::Vibrate);
    services->UseLinkOpener(std::make_unique<bf::BrowserLinkOpener>(engine));
  };

  page->driver = std::make_unique<bf::WebDriver>(
      bf::WebSettings{.fixedClock = options.fixedClock,
                      .fps = options.fps,
                      .stats = options.stats,
                      .mute = options.mute,
                      // No worker threads on the page: the samples are made at the first tap.
                      .prepareSound = [] { bf::GameSounds(); }},
      std::cout, std::cerr);
  if (!page->driver->Open()) {
    Ended(1);
    return 1;
  }
  page->runner = std::make_unique<bf::GameRunner>(options, std::move(runnerSetup), std::cerr);
  bf::RegisterGameCommands(page->runner->Commands(), page->services);
  page->driver->RegisterCommands(page->runner->Commands());
  page->runner->SetPacer(page->driver.get());
  if (std::optional<int> ended = page->runner->Begin()) {
    Ended(*ended);
    return *ended;
  }
  thePage = page;
  bf_page_run();
  return 0;
}
