#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/build_order.h"
#include "platform/prefs/file_preferences_store.h"
#include "platform/services/build_settings.h"
#include "tests/platform/runner/trace_lines.h"

namespace bf::test {

// The real brackenfall binary (BF_BINARY of the test target), run headless in a temporary
// directory of its own that also holds its saved progress, so that two runs in a row play a
// restart.
class GameBinary {
 public:
  struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<TraceLine> trace;
  };

  GameBinary() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bf-game-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  ~GameBinary() { std::filesystem::remove_all(dir_); }
  GameBinary(const GameBinary&) = delete;
  GameBinary& operator=(const GameBinary&) = delete;

  std::filesystem::path DataDir() const { return dir_ / "data"; }

  // Saved progress past the first launch whose level is the scene of that name, wherever the
  // game's build order puts it: the next run opens it.
  void SaveLevel(const std::string& scene) {
    FilePreferencesStore store(DataDir(), [](std::string_view) {});
    store.SetInt("FirstBoot", 0);
    store.SetInt("SavedLastLevel", ToSceneList(GameScenes(BuildSettings{})).IndexOf(scene));
    store.Save();
  }

  // A script played on the scene of that name, saved as the level, until `until` seconds.
  Outcome PlayLevel(const std::string& scene, const std::string& script, double until) {
    SaveLevel(scene);
    return Play({"--until", std::to_string(until)}, script);
  }

  // The QA bot (`--autoplay win|lose`) plays one challenge of the scene of that name, saved as
  // the level.
  Outcome PlayBot(const std::string& scene, const std::string& goal) {
    SaveLevel(scene);
    return Play({"--autoplay", goal, "--challenges", "1"});
  }

  // `brackenfall --headless --data-dir DIR --trace FILE ARGS`, with `--script` when a script
  // is given. HOME points into the directory too, so nothing reaches the tester's files.
  Outcome Play(const std::vector<std::string>& args, const std::string& script = "") {
    std::string command = "HOME=" + Quote(dir_.string()) + " " + Quote(BF_BINARY) +
                          " --headless --data-dir " + Quote(DataDir().string()) + " --trace " +
                          Quote(Path("trace.jsonl"));
    if (!script.empty()) {
      std::ofstream(Path("play.script"), std::ios::binary) << script;
      command += " --script " + Quote(Path("play.script"));
    }
    for (const std::string& a : args)
      command += " " + Quote(a);
    command += " >" + Quote(Path("stdout")) + " 2>" + Quote(Path("stderr")) + " </dev/null";
    int status = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = Read(Path("stdout"));
    outcome.err = Read(Path("stderr"));
    outcome.trace = ReadTrace(Read(Path("trace.jsonl")));
    return outcome;
  }

 private:
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  static std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text)
      out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
};

// The time of a trace record, in unscaled seconds.
inline double TimeOf(const TraceLine& line) {
  return std::stod(line["t"]);
}

// The text of every log line of a trace, in order.
inline std::vector<std::string> LogTexts(const std::vector<TraceLine>& trace) {
  std::vector<std::string> out;
  for (const TraceLine& line : Of(trace, "log"))
    out.push_back(line["text"]);
  return out;
}

inline int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Whether the screen of that name was shown at some point of the trace.
inline bool WasShown(const std::vector<TraceLine>& trace, const std::string& screen) {
  for (const TraceLine& line : Of(trace, "screen"))
    if (line["name"] == screen && line["shown"] == "true") return true;
  return false;
}

}  // namespace bf::test
