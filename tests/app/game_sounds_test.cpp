/*
 * Checks the game's sounds through the trace of real runs, without listening to any audio. One
 * parameterised test has the bot play a challenge to a chosen result, looks for the sounds that
 * challenge should start, then passes the whole trace through a table that pairs events with
 * sounds. A separate test covers muting.
 */
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_binary.h"

namespace bf {
namespace {

using test::GameBinary;
using test::Of;
using test::TimeOf;
using test::TraceLine;

// Keeps an entry for every sound record, repeats included, so count(name) tells how often a name
// was heard.
std::multiset<std::string> SoundsOf(const std::vector<TraceLine>& trace) {
  std::multiset<std::string> names;
  for (const TraceLine& line : Of(trace, "sound"))
    names.insert(line["name"]);
  return names;
}

// Whether a `sound` record of that name comes `after` seconds after `at` (within a frame).
bool HeardAt(const std::vector<TraceLine>& trace, double at, const std::string& name,
             double after = 0) {
  for (const TraceLine& line : Of(trace, "sound"))
    if (line["name"] == name && std::abs(TimeOf(line) - at - after) < 0.02) return true;
  return false;
}

// The events the trace tells of, and the sound each starts: a click taps at once, a result is
// heard with its outcome 2 s later, a full-screen ad's close as it goes.
struct TracedEventSound {
  std::function<bool(const TraceLine&)> event;
  std::function<std::string(const TraceLine&)> sound;
  // Seconds from the event to its sound. With HeardAt's tolerance of 0.02, an end at 40 s needs
  // its win or lose between 41.98 and 42.02 s.
  double after;
};

const std::vector<TracedEventSound>& TracedEventSounds() {
  static const std::vector<TracedEventSound> table = {
      {[](const TraceLine& l) { return l.Is("click"); },
       [](const TraceLine&) { return std::string("tap"); }, 0},
      {[](const TraceLine& l) { return l.Is("end"); },
       [](const TraceLine& l) { return std::string(l["fail"] == "true" ? "lose" : "win"); }, 2},
      {[](const TraceLine& l) {
         // Only the closing of a full-screen ad has a sound, so a hidden banner must not demand
         // one.
         return l.Is("ad") && l["event"] == "hidden" && l["format"] != "banner";
       },
       [](const TraceLine&) { return std::string("ad_close"); }, 0},
  };
  return table;
}

// Checks one direction only: each listed event needs its sound, while a sound without an event
// passes. The trace has to run at least two seconds past an end, or the result's sound will be
// missing.
void ExpectSoundsOfTracedEvents(const std::vector<TraceLine>& trace) {
  for (const TraceLine& line : trace)
    for (const TracedEventSound& rule : TracedEventSounds()) {
      if (!rule.event(line)) continue;
      EXPECT_TRUE(HeardAt(trace, TimeOf(line), rule.sound(line), rule.after))
          << rule.sound(line) << " for " << line.raw;
    }
}

struct PlayedChallenge {
  const char* scene;
  const char* goal;
  // The sounds of the challenge's own events, each heard at least once.
  std::vector<std::string> sounds;
};

class ChallengeSoundsTest : public ::testing::TestWithParam<PlayedChallenge> {};

TEST_P(ChallengeSoundsTest, TheTraceNamesTheSoundsItsEventsStart) {
  const PlayedChallenge& c = GetParam();
  GameBinary game;
  GameBinary::Outcome run = game.PlayBot(c.scene, c.goal);
  ASSERT_EQ(run.status, 0) << run.err;
  std::multiset<std::string> heard = SoundsOf(run.trace);
  for (const std::string& sound : c.sounds)
    EXPECT_GT(heard.count(sound), 0u) << sound;
  // Every scene opens on the start menu and its loop.
  EXPECT_GT(heard.count("menu_music"), 0u);
  ExpectSoundsOfTracedEvents(run.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Challenges, ChallengeSoundsTest,
    ::testing::Values(PlayedChallenge{"RedLight", "win", {"green_light", "red_light", "shot"}},
                      PlayedChallenge{"TugOfWar", "win", {"rope_pull"}},
                      PlayedChallenge{"GlassBridge", "win", {"jump"}},
                      PlayedChallenge{"GlassBridge", "lose", {"jump", "glass_break"}},
                      PlayedChallenge{"Marbles", "win", {"marble_roll", "marble_drop"}},
                      PlayedChallenge{"CandyCarving", "win", {"knife_cut", "candy_break"}},
                      PlayedChallenge{"CandyCarving", "lose", {"knife_cut", "candy_break"}},
                      PlayedChallenge{"Sniper", "win", {"shot"}},
                      PlayedChallenge{"CandyPlatforms", "win", {"jump"}},
                      PlayedChallenge{"MultiplyRunner", "win", {"gate_up", "crowd"}}),
    [](const ::testing::TestParamInfo<PlayedChallenge>& played) {
      // Names such as GlassBridge_lose: the goal is needed because gtest wants unique names and
      // some scenes are played for both results.
      return std::string(played.param.scene) + "_" + played.param.goal;
    });

// The click must still be traced, which shows that the run is silent because of the mute and not
// because nothing happened. No SoundOn record may appear, since muting a run must not change the
// player's stored choice.
TEST(GameSoundsRunTest, MuteSilencesTheRunAndLeavesTheStoredSettingAlone) {
  GameBinary game;
  GameBinary::Outcome muted = game.Play({"--mute", "--until", "5"}, "2 click shopButton\n");
  ASSERT_EQ(muted.status, 0) << muted.err;
  EXPECT_TRUE(Of(muted.trace, "sound").empty());
  EXPECT_FALSE(Of(muted.trace, "click").empty());
  for (const TraceLine& line : Of(muted.trace, "prefs"))
    EXPECT_NE(line["key"], "SoundOn");
  // Launched again without the flag, the same game must be heard.
  GameBinary::Outcome heard = game.Play({"--until", "3"});
  EXPECT_FALSE(Of(heard.trace, "sound").empty());
}

}  // namespace
}  // namespace bf
