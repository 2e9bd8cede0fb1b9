#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace bf {

enum class Wave { Sine, Triangle, Square, Saw };

// The loudness of one tone or noise over its length: a smooth rise over `attack`, then an
// exponential fall with time constant `decay` (0 holds the level), and a smooth fall to
// silence over the last `release` seconds. Every part starts and ends at silence.
struct Envelope {
  float attack = 0.004f;
  float decay = 0;
  float release = 0.01f;
};

// A pitched part. `to` glides the pitch from `from` exponentially over the part's length (0:
// no glide); vibrato is a fraction of the pitch at `vibratoHz`.
struct Tone {
  Wave wave = Wave::Sine;
  float from = 440;
  float to = 0;
  float gain = 1;
  Envelope envelope;
  float vibratoHz = 0;
  float vibratoDepth = 0;
};

// An unpitched part: white noise through a low-pass whose cut-off slides from `lowpass` to
// `lowpassEnd` (0: open), then a high-pass at `highpass` (0: none); `wobbleHz` beats its
// loudness (a roll, a murmur).
struct Noise {
  float gain = 1;
  Envelope envelope;
  float lowpass = 0;
  float lowpassEnd = 0;
  float highpass = 0;
  float wobbleHz = 0;
  uint32_t seed = 1;
};

// Whether a sound is made with its samples, or with its name and length only (for a game no
// device hears, where working the samples out would be time spent for nothing).
enum class Making { Samples, LengthOnly };

// Builds one sound from parts laid on a timeline, all on the same deterministic source, so
// that a build gives the same samples every time and on every machine.
class SoundBuilder {
 public:
  SoundBuilder(std::string name, double seconds, Making making = Making::Samples);
  // Parts are clipped to the sound's length.
  SoundBuilder& Add(double start, double length, const Tone& tone);
  SoundBuilder& Add(double start, double length, const Noise& noise);
  // The sound scaled so that its loudest sample is `peak`, its very ends faded to silence.
  SoundClip Build(float peak);

 private:
  // The part's span in samples, clipped to the sound.
  bool Span(double start, double length, size_t& first, size_t& count) const;

  std::string name_;
  size_t frames_;
  bool lengthOnly_;
  std::vector<float> samples_;
  // A part's levels, phases and filtered noise, worked out before its samples.
  std::vector<float> level_;
  std::vector<float> phase_;
  std::vector<float> noise_;
};

}  // namespace bf
