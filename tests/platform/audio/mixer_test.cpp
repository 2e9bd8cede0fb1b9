/*
 * Feeds the mixer simple signals and inspects the samples that come out, or the voices still
 * playing. Sines serve for levels and panning, constant signals for lengths and clicks. Time
 * passes in two ways, by mixing frames or by skipping them, and a voice has to last equally long
 * under both. Output is stereo with left and right samples alternating, which the helpers and the
 * pan test rely on.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace bf {
namespace {

// A full-scale sine of `seconds` at `hz`.
SoundClip Sine(double seconds, float hz = 440, float level = 1) {
  SoundClip clip{"sine", {}};
  // The fraction of a frame is cut off, so a clip is at most one frame shorter than asked for.
  size_t n = static_cast<size_t>(seconds * kAudioSampleRate);
  for (size_t i = 0; i < n; ++i)
    clip.samples.push_back(level * std::sin(2 * std::numbers::pi_v<float> * hz *
                                            static_cast<float>(i) / kAudioSampleRate));
  return clip;
}

// A flat signal has no steps of its own, so a jump in the output comes from how the mixer starts,
// stops or hushes it.
SoundClip Constant(size_t frames, float level) {
  return SoundClip{"dc", std::vector<float>(frames, level)};
}

std::vector<float> MixFrames(Mixer& mixer, size_t frames) {
  // Two floats to a frame: 1000 frames fill 2000 floats.
  std::vector<float> out(frames * 2);
  mixer.Mix(out);
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples)
    peak = std::max(peak, std::abs(s));
  return peak;
}

// The largest step between two frames of one channel: a click shows as a jump.
float LargestStep(const std::vector<float>& stereo) {
  float step = 0;
  // Index i - 2 is the same channel one frame earlier. Comparing neighbours would measure the
  // difference between left and right instead.
  for (size_t i = 2; i < stereo.size(); ++i)
    step = std::max(step, std::abs(stereo[i] - stereo[i - 2]));
  return step;
}

TEST(MixerTest, EveryVoiceAtFullScaleStillStaysUnderTheCeiling) {
  SoundClip loud = Sine(0.5);
  Mixer mixer;
  // The pan runs through -1, 0 and 1, so the voices pile up on both sides as well as in the
  // middle.
  for (int i = 0; i < Mixer::kVoices; ++i)
    ASSERT_NE(mixer.Start(loud, VoiceParams{.gain = 1, .pan = (i % 3) - 1.0f}), Mixer::kNoVoice);
  std::vector<float> out = MixFrames(mixer, kAudioSampleRate / 4);
  EXPECT_LE(Peak(out), Mixer::kCeiling + 1e-6f);
  // And the limiter does not just silence it.
  EXPECT_GT(Peak(out), 0.5f);
}

TEST(MixerTest, AVoiceLastsItsSoundsLengthOverItsPitchWhetherMixedOrSkipped) {
  const size_t length = 4410;
  // A sound made without its samples lasts as long, and is silent.
  const SoundClip heard = Constant(length, 0.1f);
  const SoundClip unheard{.name = "unheard", .unheardFrames = length};
  for (const SoundClip* clip : {&heard, &unheard}) {
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
      // A pitch of 2 makes 4410 frames last 2205, and 0.5 makes them last 8820.
      size_t expected = static_cast<size_t>(static_cast<float>(length) / pitch);
      Mixer mixed, skipped;
      Mixer::VoiceId a = mixed.Start(*clip, VoiceParams{.pitch = pitch});
      Mixer::VoiceId b = skipped.Start(*clip, VoiceParams{.pitch = pitch});
      // Stops two frames short of the end, where the voice must still play. The four frames
      // further down carry it two past the end, which leaves a little room for rounding.
      std::vector<float> out = MixFrames(mixed, expected - 2);
      skipped.Skip(static_cast<int64_t>(expected - 2));
      EXPECT_TRUE(mixed.IsPlaying(a)) << clip->name << " " << pitch;
      EXPECT_TRUE(skipped.IsPlaying(b)) << clip->name << " " << pitch;
      EXPECT_EQ(Peak(out) > 0, clip->Heard()) << clip->name;
      MixFrames(mixed, 4);
      skipped.Skip(4);
      EXPECT_FALSE(mixed.IsPlaying(a)) << clip->name << " " << pitch;
      EXPECT_FALSE(skipped.IsPlaying(b)) << clip->name << " " << pitch;
    }
  }
}

TEST(MixerTest, AStoppedVoiceAndAHushedMixFadeInsteadOfCutting) {
  // A sound held at a high level: cutting it anywhere would jump by that level.
  SoundClip held = Constant(kAudioSampleRate, 0.8f);
  Mixer mixer;
  Mixer::VoiceId voice = mixer.Start(held, {});
  MixFrames(mixer, 1000);
  mixer.Stop(voice);
  std::vector<float> stop = MixFrames(mixer, 1000);
  // With steps under 0.01 a level of 0.5 takes more than 50 frames to reach zero; the 1000 frames
  // mixed are ample for that.
  EXPECT_LT(LargestStep(stop), 0.01f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(stop.back(), 0);

  mixer.Start(held, {});
  MixFrames(mixer, 100);
  mixer.SetHushed(true);
  // Hushing fades the whole mix, while the voice itself keeps its place; lifting the hush has to
  // fade back in just as gently.
  std::vector<float> hush = MixFrames(mixer, 1000);
  EXPECT_LT(LargestStep(hush), 0.01f);
  EXPECT_TRUE(mixer.Silent());
  mixer.SetHushed(false);
  EXPECT_LT(LargestStep(MixFrames(mixer, 1000)), 0.01f);
}

TEST(MixerTest, AHushedMixHoldsItsVoicesWhereTheyAreUntilItIsHeardAgain) {
  SoundClip clip = Constant(2000, 0.1f);
  Mixer mixer;
  Mixer::VoiceId voice = mixer.Start(clip, {});
  mixer.SetHushed(true);
  // Ten seconds against a clip of 2000 frames: a voice that still advanced would be long over.
  // Both skipping and mixing are tried.
  mixer.Skip(10 * kAudioSampleRate);
  MixFrames(mixer, 10000);
  EXPECT_TRUE(mixer.IsPlaying(voice)) << "a hushed voice does not run out";
  mixer.SetHushed(false);
  // As long as the whole clip, so the voice ends wherever the hush had held it.
  mixer.Skip(2000);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, ALoopPlaysOnUntilStoppedAndPanPutsItOnOneSide) {
  SoundClip clip = Sine(0.01);
  Mixer mixer;
  Mixer::VoiceId loop = mixer.Start(clip, VoiceParams{.pan = -1, .loop = true});
  std::vector<float> out = MixFrames(mixer, 10 * clip.samples.size());
  EXPECT_TRUE(mixer.IsPlaying(loop));
  float right = 0;
  // The odd places hold the right channel, which stays near zero with the pan at -1.
  for (size_t i = 1; i < out.size(); i += 2)
    right = std::max(right, std::abs(out[i]));
  EXPECT_LT(right, 1e-4f);
  EXPECT_GT(Peak(out), 0.9f) << "equal-power pan: all of it on the left";
  mixer.Skip(100 * kAudioSampleRate);
  EXPECT_TRUE(mixer.IsPlaying(loop));
}

TEST(MixerTest, WithEveryVoiceBusyTheNewSoundIsTheOneDropped) {
  SoundClip clip = Sine(1);
  Mixer mixer;
  std::vector<Mixer::VoiceId> voices;
  for (int i = 0; i < Mixer::kVoices; ++i)
    voices.push_back(mixer.Start(clip, {}));
  // A full mixer refuses the new sound and takes no voice from one that is playing.
  EXPECT_EQ(mixer.Start(clip, {}), Mixer::kNoVoice);
  EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
  for (Mixer::VoiceId v : voices)
    EXPECT_TRUE(mixer.IsPlaying(v));
}

}  // namespace
}  // namespace bf
