/*
 * Checks when the audio subsystem starts a sound, holds it back or drops it, seen through the
 * trace, the log and the mixer's voices. Play and SetMusic pass through the reasons for silence
 * first; a sound that gets through is written to the trace, which Heard reads back. Without a sink
 * the frames themselves move the voices on, so most of this runs with no device. The last test
 * attaches one to see when real samples are asked for.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_sink.h"
#include "platform/audio/mixer.h"
#include "platform/audio/synth.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class AudioSystemTest : public test::EngineTest {
 protected:
  AudioSystemTest() {
    // Both sounds last 0.2 s, which the tests on voices running out count on.
    for (const char* name : {"blip", "loop"})
      bank.Add(SoundBuilder(name, 0.2).Add(0, 0.2, Tone{}).Build(0.5f));
    audio().SetBank(&bank);
  }
  AudioSystem& audio() { return engine.Subsystem<AudioSystem>(); }
  // The names of the sounds traced so far, oldest first. Nothing clears the trace between checks,
  // so later expectations include the earlier sounds.
  std::vector<std::string> Heard() {
    std::vector<std::string> names;
    for (const TraceRecord& r : trace.Of("sound"))
      names.push_back(std::get<std::string>(r.fields[0].second));
    return names;
  }

  SoundBank bank;
};

// A device that keeps the loudest sample it was handed.
class LoudestSink : public AudioSink {
 public:
  // Mixes 512 stereo frames, hence the 1024 floats, and returns that number of frames.
  int Pump(Mixer& mixer) override {
    std::vector<float> out(2 * 512);
    mixer.Mix(out);
    for (float s : out)
      loudest = std::max(loudest, std::abs(s));
    return 512;
  }
  float loudest = 0;
};

TEST_F(AudioSystemTest, ASoundStartedIsTracedWithTheSceneTime) {
  engine.SetSceneList(SceneList({{"First", [](Engine&) {}}, {"Second", [](Engine&) {}}}));
  engine.LoadScene(0);
  Frames(1);
  Seconds(1);
  engine.LoadScene(1);
  // The load takes place in the first of these frames and scene time starts over, so the sound is
  // traced near 0.5 and not 1.5. The tolerance of 0.02 leaves room for one frame of 1/60 s.
  Seconds(0.5);
  ASSERT_TRUE(audio().Play("blip"));
  auto records = trace.Of("sound");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields[0].first, "name");
  EXPECT_EQ(std::get<std::string>(records[0].fields[0].second), "blip");
  EXPECT_EQ(records[0].fields[1].first, "scene_time");
  EXPECT_NEAR(std::get<double>(records[0].fields[1].second), 0.5, 0.02);
}

TEST_F(AudioSystemTest, ASilentGameStartsNothingAndTheLoopComesBackWithTheSound) {
  audio().SetMusic("loop");
  EXPECT_TRUE(audio().MusicPlaying());
  // Each reason has to silence the game by itself. The music is running throughout and must not be
  // started again when the reason is lifted.
  for (Silence reason : {Silence::Setting, Silence::CommandLine, Silence::Background}) {
    audio().SetSilenced(reason, true);
    EXPECT_FALSE(audio().Play("blip"));
    audio().SetSilenced(reason, false);
  }
  // Two reasons at once: lifting one leaves the game silent.
  audio().SetSilenced(Silence::Setting, true);
  audio().SetSilenced(Silence::Background, true);
  audio().SetSilenced(Silence::Setting, false);
  EXPECT_FALSE(audio().Play("blip"));
  audio().SetSilenced(Silence::Background, false);
  EXPECT_TRUE(audio().Play("blip"));
  // The loop held its place meanwhile: it was started once.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"loop", "blip"}));

  audio().SetMusic("");
  Frames(2);
  audio().SetSilenced(Silence::Setting, true);
  audio().SetMusic("loop");
  // Unlike the loop above, which was already running when silence fell, this one has no voice yet.
  EXPECT_FALSE(audio().MusicPlaying());
  audio().SetSilenced(Silence::Setting, false);
  EXPECT_TRUE(audio().MusicPlaying()) << "a loop asked for while silent starts once heard";
  EXPECT_EQ(Heard().back(), "loop");
}

TEST_F(AudioSystemTest, WhatAnAdCoversIsHeardAsItClosesUnlessTheGameFallsSilentMeanwhile) {
  audio().SetSilenced(Silence::Ad, true);
  // Play answers false even for a sound that is kept for later: it tells whether the sound started
  // now.
  EXPECT_FALSE(audio().Play("blip"));
  EXPECT_FALSE(audio().Play("blip"));
  EXPECT_TRUE(Heard().empty());
  audio().SetSilenced(Silence::Ad, false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"blip"})) << "once, however often it was asked";

  audio().SetSilenced(Silence::Ad, true);
  audio().Play("blip");
  // Going to the background while the ad is up drops the held sound, so lifting both reasons
  // afterwards starts nothing. The count stays at the one sound from the first part.
  audio().SetSilenced(Silence::Background, true);
  audio().SetSilenced(Silence::Ad, false);
  audio().SetSilenced(Silence::Background, false);
  EXPECT_EQ(Heard().size(), 1u) << "the background forgets it";

  // The same two reasons in the other order: the game is already in the background when the ad
  // opens.
  audio().SetSilenced(Silence::Background, true);
  audio().SetSilenced(Silence::Ad, true);
  audio().Play("blip");
  audio().SetSilenced(Silence::Ad, false);
  audio().SetSilenced(Silence::Background, false);
  EXPECT_EQ(Heard().size(), 1u) << "nor is anything held under an ad in the background";
}

TEST_F(AudioSystemTest, AnUnknownNameIsLoggedOnceAndPlaysNothing) {
  EXPECT_FALSE(audio().Play("missing"));
  EXPECT_FALSE(audio().Play("missing"));
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "Audio: no sound \"missing\""), 1);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioSystemTest, ThePausedApplicationIsSilent) {
  // Pausing the runtime sets the Background reason, and resuming lifts it.
  runtime.Pause(true);
  EXPECT_TRUE(audio().Silenced(Silence::Background));
  EXPECT_FALSE(audio().Play("blip"));
  runtime.Pause(false);
  EXPECT_TRUE(audio().Play("blip"));
}

TEST_F(AudioSystemTest, WithoutADeviceSoundsStillEndOnTheFramesTime) {
  ASSERT_TRUE(audio().Play("blip"));
  Seconds(0.1);
  EXPECT_EQ(audio().GetMixer().ActiveVoices(), 1);
  // Brings the time to 0.25 s, past the sound's 0.2 s, with no sink to pull samples.
  Seconds(0.15);
  EXPECT_EQ(audio().GetMixer().ActiveVoices(), 0);
}

TEST_F(AudioSystemTest, TheSamplesAreFetchedOnceAndOnlyWhenASoundMeetsADevice) {
  SoundBank unheard;
  // The same names and lengths as in the fixture's bank, but without samples. The function passed
  // to SetBank hands over the full bank when samples are needed.
  for (const char* name : {"blip", "loop"})
    unheard.Add(SoundBuilder(name, 0.2, Making::LengthOnly).Add(0, 0.2, Tone{}).Build(0.5f));
  int fetches = 0;
  audio().SetBank(&unheard, [&] {
    ++fetches;
    return &bank;
  });
  // No device: the sounds are traced and end on time, from their lengths alone.
  audio().SetMusic("loop");
  ASSERT_TRUE(audio().Play("blip"));
  Seconds(0.25);
  EXPECT_EQ(audio().GetMixer().ActiveVoices(), 1) << "the loop";
  EXPECT_EQ(fetches, 0);

  LoudestSink sink;
  audio().SetSink(&sink);
  EXPECT_EQ(fetches, 1) << "the loop started unheard is started anew from the samples";
  EXPECT_EQ(Heard(), (std::vector<std::string>{"loop", "blip"})) << "and is not traced twice";
  Frames(1);
  // Samples made for their length alone would be silent, so a level above 0.1 shows that the
  // fetched ones are playing.
  EXPECT_GT(sink.loudest, 0.1f);
  ASSERT_TRUE(audio().Play("blip"));
  ASSERT_TRUE(audio().Play("blip"));
  EXPECT_EQ(fetches, 1);
  // The sink lives on this test's stack while the engine belongs to the fixture, so it is taken
  // away before it goes out of scope.
  audio().SetSink(nullptr);
}

}  // namespace
}  // namespace bf
