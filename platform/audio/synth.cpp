#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bf {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// The very ends of every sound, faded whatever its parts do.
constexpr float kEdgeFade = 0.002f;

// A smooth step from 0 to 1 as x goes from 0 to 1.
float Ease(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
}

float WaveAt(Wave wave, float phase) {
  float s = std::sin(phase);
  switch (wave) {
    case Wave::Sine:
      return s;
    case Wave::Triangle:
      return 2 / std::numbers::pi_v<float> * std::asin(s);
    case Wave::Square:
      // Rounded edges: bright but without the harshest harmonics.
      return std::tanh(4 * s) / std::tanh(4.0f);
    case Wave::Saw: {
      // The first harmonics only, so that high notes do not fold back as noise.
      float sum = 0;
      for (int k = 1; k <= 6; ++k)
        sum += std::sin(phase * static_cast<float>(k)) / k;
      return sum * 0.55f;
    }
  }
  return s;
}

// A one-pole filter's coefficient for a cut-off in Hz.
float OnePole(float hz) {
  return 1 - std::exp(-kTwoPi * hz / kAudioSampleRate);
}

}  // namespace

float EnvelopeAt(const Envelope& envelope, float t, float length) {
  if (t <= 0 || t >= length) return 0;
  float level = envelope.attack > 0 ? Ease(t / envelope.attack) : 1;
  if (envelope.decay > 0 && t > envelope.attack)
    level *= std::exp(-(t - envelope.attack) / envelope.decay);
  float left = length - t;
  if (envelope.release > 0 && left < envelope.release) level *= Ease(left / envelope.release);
  return level;
}

SoundBuilder::SoundBuilder(std::string name, double seconds)
    : name_(std::move(name)),
      samples_(static_cast<size_t>(std::max(0.0, seconds) * kAudioSampleRate + 0.5), 0.0f) {}

bool SoundBuilder::Span(double start, double length, size_t& first, size_t& count) const {
  if (start < 0 || length <= 0) return false;
  first = static_cast<size_t>(start * kAudioSampleRate + 0.5);
  if (first >= samples_.size()) return false;
  count = std::min(static_cast<size_t>(length * kAudioSampleRate + 0.5), samples_.size() - first);
  return count > 0;
}

SoundBuilder& SoundBuilder::Add(double start, double length, const Tone& tone) {
  size_t first = 0, count = 0;
  if (!Span(start, length, first, count)) return *this;
  float seconds = static_cast<float>(count) / kAudioSampleRate;
  // An exponential glide: the same musical interval every second.
  float glide = tone.to > 0 ? std::log(tone.to / tone.from) / seconds : 0;
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / kAudioSampleRate;
    float hz = tone.from * std::exp(glide * t);
    if (tone.vibratoDepth > 0) hz *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    samples_[first + i] +=
        tone.gain * EnvelopeAt(tone.envelope, t, seconds) * WaveAt(tone.wave, phase);
    phase += kTwoPi * hz / kAudioSampleRate;
    if (phase > kTwoPi) phase -= kTwoPi;
  }
  return *this;
}

SoundBuilder& SoundBuilder::Add(double start, double length, const Noise& noise) {
  size_t first = 0, count = 0;
  if (!Span(start, length, first, count)) return *this;
  float seconds = static_cast<float>(count) / kAudioSampleRate;
  uint32_t state = noise.seed ? noise.seed : 1;
  float low = 0, high = 0;
  for (size_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / kAudioSampleRate;
    // xorshift32: cheap, and the same on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    float x = static_cast<float>(state) / 2147483648.0f - 1;
    if (noise.lowpass > 0) {
      float end = noise.lowpassEnd > 0 ? noise.lowpassEnd : noise.lowpass;
      float cut = noise.lowpass * std::pow(end / noise.lowpass, t / seconds);
      low += OnePole(cut) * (x - low);
      x = low;
    }
    if (noise.highpass > 0) {
      high += OnePole(noise.highpass) * (x - high);
      x -= high;
    }
    float level = EnvelopeAt(noise.envelope, t, seconds);
    if (noise.wobbleHz > 0) level *= 0.6f + 0.4f * std::sin(kTwoPi * noise.wobbleHz * t);
    samples_[first + i] += noise.gain * level * x;
  }
  return *this;
}

SoundClip SoundBuilder::Build(float peak) {
  float loudest = 0;
  for (float s : samples_)
    loudest = std::max(loudest, std::abs(s));
  float scale = loudest > 0 ? peak / loudest : 0;
  size_t n = samples_.size();
  size_t edge = std::min(n / 2, static_cast<size_t>(kEdgeFade * kAudioSampleRate));
  for (size_t i = 0; i < n; ++i) {
    float fade = 1;
    if (i < edge) fade = Ease(static_cast<float>(i) / static_cast<float>(edge));
    if (n - 1 - i < edge) fade = std::min(fade, Ease(static_cast<float>(n - 1 - i) / edge));
    samples_[i] *= scale * fade;
  }
  return SoundClip{std::move(name_), std::move(samples_)};
}

}  // namespace bf
