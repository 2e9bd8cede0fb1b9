#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bf {

// Every sound is mono at this rate; the mixer plays them in stereo at the same rate.
inline constexpr int kAudioSampleRate = 44100;

// One synthesised sound: samples in -1..1 that start and end at silence, so that a sound that
// begins or ends (or loops) never clicks. Where no device hears the game, a sound is made
// without its samples: its length alone tells when it ends.
struct SoundClip {
  std::string name;
  std::vector<float> samples;
  // The length of a sound made without its samples; ignored when it has them.
  size_t unheardFrames = 0;

  bool Heard() const { return !samples.empty(); }
  size_t Frames() const { return Heard() ? samples.size() : unheardFrames; }
  double Seconds() const { return static_cast<double>(Frames()) / kAudioSampleRate; }
};

}  // namespace bf
