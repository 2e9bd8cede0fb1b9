/*
 * Starts the game binary as a child process, feeds it a timed script and checks the trace it
 * leaves. Play writes the script, runs the command and returns the parsed trace; First, Logged and
 * T then pick records and times out of it. Launches within one test share a data directory, which
 * is how saved progress passes from one to the next, while the fixture keeps tests apart. Script
 * and trace times are on the same scale, so a record's time can be compared with the second at
 * which a command was given.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/runner/trace_lines.h"

namespace bf {
namespace {

namespace fs = std::filesystem;
using test::Of;
using test::TraceLine;

// The real binary, driven by scripts through the runner: the paths that cross it.
class GameRunTest : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run side by side out of each other's files.
  // Removing the directory first clears what an earlier process with the same id may have left, so
  // each test starts without saved progress.
  GameRunTest() {
    dir_ = fs::temp_directory_path() /
           ("bf-run-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~GameRunTest() override { fs::remove_all(dir_); }

  // Runs the game once, to its end. A second call in the same test overwrites the script but finds
  // the same data directory, so it behaves as a later launch by the same player.
  std::vector<TraceLine> Play(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir_ / "play.script") << script;
    std::string trace = (dir_ / "trace.jsonl").string();
    std::string command = std::string(BF_BINARY) + " --headless --seed 4 --data-dir " +
                          (dir_ / "data").string() + " --script " +
                          (dir_ / "play.script").string() + " --trace " + trace + " " + extra;
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one. After a failed run the trace is still read, and the caller's checks go on.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    return test::ReadTrace(text.str());
  }
  fs::path Path(const char* name) const { return dir_ / name; }

  fs::path dir_;
};

double T(const TraceLine& line) {
  return std::stod(line["t"]);
}

// The first matching record, or null if there is none. The pointer leads into the caller's vector,
// so the trace must be kept in a variable for as long as the result is used.
const TraceLine* First(const std::vector<TraceLine>& trace, const std::string& ev,
                       const std::string& field, const std::string& value) {
  for (const TraceLine& line : trace)
    if (line.Is(ev) && line[field] == value) return &line;
  return nullptr;
}

bool Logged(const std::vector<TraceLine>& trace, const std::string& text) {
  return First(trace, "log", "text", text) != nullptr;
}

TEST_F(GameRunTest, TwoLaunchesShareTheirProgressThroughTheDataDirectory) {
  auto first = Play("2 tap 0.5 0.5\n4 end win\n6.5 inspect moneyUI\n7 pause\n");
  const TraceLine* social = First(first, "log", "text", "Initialized sdk");
  const TraceLine* level = First(first, "scene", "index", "1");
  ASSERT_NE(social, nullptr);
  ASSERT_NE(level, nullptr);
  EXPECT_NEAR(T(*level) - T(*social), 1.0, 0.02) << "scene 1 a second after the social SDK";
  EXPECT_NE(First(first, "prefs", "key", "FirstBoot"), nullptr);
  EXPECT_EQ((*First(first, "prefs", "key", "FirstBoot"))["value"], "0");
  EXPECT_EQ((*First(first, "prefs", "key", "CurrentChallenge"))["value"], "2");
  EXPECT_EQ((*First(first, "prefs", "key", "SavedLastLevel"))["value"], "1");

  // The same data directory, without any tap or win: the challenge number can only come from what
  // the first launch stored.
  auto second = Play("3 inspect challengeUIText\n");
  EXPECT_EQ(First(second, "prefs", "key", "FirstBoot"), nullptr) << "no longer the first boot";
  ASSERT_NE(First(second, "scene", "index", "1"), nullptr);
  auto inspected = Of(second, "inspect");
  ASSERT_EQ(inspected.size(), 1u);
  EXPECT_EQ(inspected[0]["text"], "Challenge 2");
}

TEST_F(GameRunTest, AWinThenContinueShowsAnInterstitialAndPaysWhenItEnds) {
  // A configuration without ShowAdsAfter: 0, an interstitial at every continue.
  std::ofstream(Path("remote.json")) << "{}";
  auto trace = Play(
      "2 tap 0.5 0.5\n"
      "4 end win\n"
      "6.1 inspect WinScreen\n"
      "8.3 click noThanksButton\n"
      "9.5 click continueButton\n"
      "16 inspect moneyUI\n",
      "--remote-config " + Path("remote.json").string());
  // The result is felt two seconds after the challenge ends: an end at 4.0 s puts the success
  // haptic at 6.0 s, just before the script looks at the win screen at 6.1 s.
  const TraceLine* end = First(trace, "end", "fail", "false");
  const TraceLine* success = First(trace, "haptic", "name", "success");
  ASSERT_NE(end, nullptr);
  ASSERT_NE(success, nullptr);
  EXPECT_NEAR(T(*success) - T(*end), 2.0, 0.001);
  EXPECT_NE(First(trace, "analytics", "status", "complete"), nullptr);
  EXPECT_NE(First(trace, "review", "step", "launch"), nullptr);
  EXPECT_NE(First(trace, "screen", "name", "ChestUI"), nullptr);

  // The loop has no break, so this ends up as the last interstitial shown.
  const TraceLine* shown = nullptr;
  for (const TraceLine& line : trace)
    if (line.Is("ad") && line["format"] == "interstitial" && line["event"] == "show") shown = &line;
  ASSERT_NE(shown, nullptr) << "ShowAdsAfter is 0 when the configuration lacks it";
  const TraceLine* paused = First(trace, "timescale", "value", "0");
  ASSERT_NE(paused, nullptr);
  // Exact equality: the game must stop at the very time the ad is shown, not a frame later.
  EXPECT_EQ(T(*paused), T(*shown));
  // The script inspects twice, the win screen at 6.1 s and the money at 16 s, so the last record
  // holds the money.
  auto money = Of(trace, "inspect").back();
  EXPECT_EQ(money["text"], "50");
  auto scenes = Of(trace, "scene");
  EXPECT_GT(T(scenes.back()), T(*shown)) << "the next level loads after the ad";
}

// Without --remote-config the studio's configuration shipped with the game arrives: a new
// player sees the first interstitial only after winning the third challenge.
TEST_F(GameRunTest, TheShippedConfigurationShowsNoInterstitialBeforeTheThirdChallenge) {
  // The script holds nothing but a comment; all input comes from the bot.
  auto trace = Play("# the bot plays\n", "--autoplay win --challenges 3");
  EXPECT_TRUE(Logged(trace, "UseIronSRC:true")) << "the shipped values arrived";
  auto ends = Of(trace, "end");
  ASSERT_EQ(ends.size(), 3u);
  std::vector<double> shows;
  for (const TraceLine& line : trace)
    if (line.Is("ad") && line["format"] == "interstitial" && line["event"] == "show")
      shows.push_back(T(line));
  ASSERT_FALSE(shows.empty()) << "the third win's continue shows one";
  EXPECT_GT(shows.front(), T(ends[2])) << "none before the third challenge was won";
}

TEST_F(GameRunTest, OfflineStartAndTheConnectionComingBack) {
  auto trace =
      Play("3 inspect NoConnectionUI\n5 network online\n9 inspect NoConnectionUI\n", "--online no");
  auto inspected = Of(trace, "inspect");
  ASSERT_EQ(inspected.size(), 2u);
  EXPECT_EQ(inspected[0]["shown"], "true");
  EXPECT_EQ(inspected[1]["shown"], "false");
  // The network returns at 5 s, so an ad record at or before that time would mean ads were started
  // offline.
  for (const TraceLine& line : Of(trace, "ad"))
    EXPECT_GT(T(line), 5.0) << line.raw;
  EXPECT_TRUE(Logged(trace, "Has internet connection now"));
}

TEST_F(GameRunTest, RemoteConfigurationFromAFileAndFromTheScript) {
  std::ofstream(Path("remote.json")) << R"({"Revive": "TRUE", "ShowAdsAfter": 5})";
  auto trace = Play(
      "2.5 tap 0.5 0.5\n"
      "3 end lose\n"
      "5.2 inspect reviveButton\n"
      "6 remote Revive=yes ShowAdsAfter=9\n",
      "--remote-config " + Path("remote.json").string());
  // The inspection at 5.2 s comes before the remote command at 6 s, so it shows the effect of the
  // file's value alone.
  auto inspected = Of(trace, "inspect");
  ASSERT_EQ(inspected.size(), 1u);
  EXPECT_EQ(inspected[0]["shown"], "true") << "TRUE in capitals allows the revive";
  // The file does not mention this key, and it reads as false; with the shipped configuration the
  // same log line says true.
  EXPECT_TRUE(Logged(trace, "UseIronSRC:false"));
  EXPECT_TRUE(Logged(trace, "Remote value of Revive is not a boolean: yes"));
}

TEST_F(GameRunTest, FocusAndPause) {
  auto trace = Play("2 focus lost\n2.5 focus gained\n3 pause\n");
  const TraceLine* send = First(trace, "notification", "action", "send");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ((*send)["title"], "Brackenfall");
  EXPECT_EQ((*send)["text"], "We miss you! New challenges are waiting for you!");
  // 1440 minutes are 24 hours, counted from losing focus.
  EXPECT_EQ((*send)["delay_minutes"], "1440");
  auto notifications = Of(trace, "notification");
  // The cancellation must be the last record, so nothing may schedule a notification again
  // afterwards, not even the pause at 3 s.
  EXPECT_EQ(notifications.back()["action"], "cancel_all");
  const TraceLine* saved = First(trace, "prefs", "key", "SavedLastLevel");
  ASSERT_NE(saved, nullptr);
  // First finds the earliest save, so this also rules out one at the focus changes before the
  // pause.
  EXPECT_EQ(T(*saved), 3.0);
}

// Each line gets a run of its own, so one that is wrongly accepted cannot hide behind another that
// is refused. The command is built here because Play expects an exit status of 0.
TEST_F(GameRunTest, BadServiceCommandsExitBeforeTheRun) {
  for (const char* line : {"1 ads fill maybe\n", "1 ads watch -2\n", "1 remote Revive\n",
                           "1 network up\n", "1 end draw\n", "1 social away\n"}) {
    std::ofstream(dir_ / "play.script") << line;
    std::string command = std::string(BF_BINARY) + " --headless --data-dir " +
                          (dir_ / "data").string() + " --script " +
                          (dir_ / "play.script").string() + " 2>/dev/null";
    int status = std::system(command.c_str());
    // std::system returns a wait status, from which the macro takes the exit code.
    EXPECT_EQ(WEXITSTATUS(status), 2) << line;
  }
}

}  // namespace
}  // namespace bf
