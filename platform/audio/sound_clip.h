#pragma once

#include <string>
#include <vector>

namespace bf {

// Every sound is mono at this rate; the mixer plays them in stereo at the same rate.
inline constexpr int kAudioSampleRate = 44100;

// One synthesised sound: samples in -1..1 that start and end at silence, so that a sound that
// begins or ends (or loops) never clicks.
struct SoundClip {
  std::string name;
  std::vector<float> samples;

  double Seconds() const { return static_cast<double>(samples.size()) / kAudioSampleRate; }
};

}  // namespace bf
