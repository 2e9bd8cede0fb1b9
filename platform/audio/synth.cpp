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
  // Flat at both ends, as a half cosine is, for a fraction of its cost.
  return x * x * (3 - 2 * x);
}

// x (0 or more) less its whole part. A cast, since without SSE4.1 floor is a call into the
// library at every sample.
float Fraction(float x) {
  return x - static_cast<float>(static_cast<int32_t>(x));
}

// sin(2π x) for x (0 or more) in cycles, to about 4e-6: the synthesiser takes one or two a sample
// of every part, and the library's sine would make start-up several times slower.
float SinCycles(float x) {
  // Folded onto a quarter cycle either side of zero, where the odd series converges fast;
  // without branches, so that a part's samples are worked out several at a time.
  x = Fraction(x) - 0.5f;
  float a = std::abs(x);
  float r = -kTwoPi * std::copysign(std::min(a, 0.5f - a), x);
  float r2 = r * r;
  return r * (1 + r2 * (-1.0f / 6 + r2 * (1.0f / 120 + r2 * (-1.0f / 5040 + r2 / 362880))));
}

// The wave at `phase` cycles; chosen when the part's loop is compiled, not in it.
template <Wave kWave>
float WaveAt(float phase) {
  if constexpr (kWave == Wave::Triangle) {
    return 4 * std::abs(Fraction(phase + 0.25f) - 0.5f) - 1;
  } else if constexpr (kWave == Wave::Square) {
    // Rounded edges (a soft clip of the sine): bright but without the harshest harmonics.
    float s = 4 * SinCycles(phase);
    float s2 = s * s;
    return std::clamp(s * (27 + s2) / (27 + 9 * s2), -1.0f, 1.0f);
  } else if constexpr (kWave == Wave::Saw) {
    // The first six harmonics only, so that high notes do not fold back as noise; each sine
    // from the two before it.
    float s1 = SinCycles(phase), c2 = 2 * SinCycles(phase + 0.25f);
    float prev = 0, cur = s1, sum = s1;
    for (int k = 2; k <= 6; ++k) {
      float next = c2 * cur - prev;
      prev = cur;
      cur = next;
      sum += cur / static_cast<float>(k);
    }
    return sum * 0.55f;
  } else {
    return SinCycles(phase);
  }
}

// A one-pole filter's coefficient for a cut-off in Hz.
float OnePole(float hz) {
  return 1 - std::exp(-kTwoPi * hz / kAudioSampleRate);
}

// The levels of a part: the rise, the fall (one factor a sample), the fade at its end.
void FillEnvelope(float* level, size_t count, const Envelope& e) {
  const float fall = e.decay > 0 ? std::exp(-1.0f / (e.decay * kAudioSampleRate)) : 1;
  size_t attack = std::min(count, static_cast<size_t>(e.attack * kAudioSampleRate));
  for (size_t i = 0; i < attack; ++i)
    level[i] = Ease(static_cast<float>(i) / static_cast<float>(attack));
  // The fall in eight lanes a step of eight samples apart: one factor a sample in a row would
  // be a chain of multiplications, eight apart they go side by side.
  constexpr size_t kLanes = 8;
  float lanes[kLanes];
  float step = 1;
  for (float& lane : lanes) {
    lane = step;
    step *= fall;
  }
  size_t i = attack;
  for (; i + kLanes <= count; i += kLanes)
    for (size_t k = 0; k < kLanes; ++k) {
      level[i + k] = lanes[k];
      lanes[k] *= step;
    }
  for (size_t k = 0; i < count; ++i, ++k)
    level[i] = lanes[k];
  size_t release = std::min(count, static_cast<size_t>(e.release * kAudioSampleRate));
  for (size_t k = 0; k < release; ++k)
    level[count - 1 - k] *= Ease(static_cast<float>(k) / static_cast<float>(release));
  if (count > 0) level[0] = 0;
}

// The phase of each sample in cycles (0..1): the pitch glides by one factor a sample.
void FillPhases(float* phase, size_t count, const Tone& tone) {
  double glide = tone.to > 0 ? std::pow(static_cast<double>(tone.to) / tone.from, 1.0 / count) : 1;
  double step = static_cast<double>(tone.from) / kAudioSampleRate;
  const float depth = tone.vibratoDepth, vibratoStep = tone.vibratoHz / kAudioSampleRate;
  if (depth > 0) {
    float p = 0;
    for (size_t i = 0; i < count; ++i) {
      phase[i] = p;
      float advance = static_cast<float>(step);
      advance *= 1 + depth * SinCycles(vibratoStep * static_cast<float>(i));
      p += advance;
      if (p >= 1) p -= 1;
      step *= glide;
    }
    return;
  }
  // Without vibrato a sample's phase is the one eight before it plus a sum known in advance,
  // so eight lanes move side by side instead of one long chain of additions.
  constexpr size_t kLanes = 8;
  float lanes[kLanes], jumps[kLanes];
  double p = 0, firstSteps = 0, grow = 1;
  for (size_t k = 0; k < kLanes; ++k) {
    lanes[k] = static_cast<float>(p);
    p += step * grow;
    firstSteps += step * grow;
    grow *= glide;
  }
  // Lane k moves on by the eight steps from its sample: the first eight, glided k times.
  for (size_t k = 0; k < kLanes; ++k)
    jumps[k] = static_cast<float>(firstSteps * std::pow(glide, static_cast<double>(k)));
  const auto laneGrow = static_cast<float>(grow);
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes)
    for (size_t k = 0; k < kLanes; ++k) {
      phase[i + k] = Fraction(lanes[k]);
      lanes[k] = Fraction(lanes[k]) + jumps[k];
      jumps[k] *= laneGrow;
    }
  for (size_t k = 0; i < count; ++i, ++k)
    phase[i] = Fraction(lanes[k]);
}

template <Wave kWave>
void AddTone(float* out, size_t count, float gain, const float* level, const float* phase) {
  for (size_t i = 0; i < count; ++i)
    out[i] += gain * level[i] * WaveAt<kWave>(phase[i]);
}

}  // namespace

SoundBuilder::SoundBuilder(std::string name, double seconds, Making making)
    : name_(std::move(name)),
      frames_(static_cast<size_t>(std::max(0.0, seconds) * kAudioSampleRate + 0.5)),
      lengthOnly_(making == Making::LengthOnly),
      samples_(lengthOnly_ ? 0 : frames_, 0.0f) {}

bool SoundBuilder::Span(double start, double length, size_t& first, size_t& count) const {
  if (lengthOnly_ || start < 0 || length <= 0) return false;
  first = static_cast<size_t>(start * kAudioSampleRate + 0.5);
  if (first >= samples_.size()) return false;
  count = std::min(static_cast<size_t>(length * kAudioSampleRate + 0.5), samples_.size() - first);
  return count > 0;
}

SoundBuilder& SoundBuilder::Add(double start, double length, const Tone& tone) {
  size_t first = 0, count = 0;
  if (!Span(start, length, first, count)) return *this;
  level_.resize(std::max(level_.size(), count));
  phase_.resize(std::max(phase_.size(), count));
  // In passes: the sequential ones first, then the wave, worked out several samples at a time.
  FillEnvelope(level_.data(), count, tone.envelope);
  FillPhases(phase_.data(), count, tone);
  float* out = samples_.data() + first;
  switch (tone.wave) {
    case Wave::Sine:
      AddTone<Wave::Sine>(out, count, tone.gain, level_.data(), phase_.data());
      break;
    case Wave::Triangle:
      AddTone<Wave::Triangle>(out, count, tone.gain, level_.data(), phase_.data());
      break;
    case Wave::Square:
      AddTone<Wave::Square>(out, count, tone.gain, level_.data(), phase_.data());
      break;
    case Wave::Saw:
      AddTone<Wave::Saw>(out, count, tone.gain, level_.data(), phase_.data());
      break;
  }
  return *this;
}

SoundBuilder& SoundBuilder::Add(double start, double length, const Noise& noise) {
  size_t first = 0, count = 0;
  if (!Span(start, length, first, count)) return *this;
  float seconds = static_cast<float>(count) / kAudioSampleRate;
  uint32_t state = noise.seed ? noise.seed : 1;
  float low = 0, high = 0;
  float end = noise.lowpassEnd > 0 ? noise.lowpassEnd : noise.lowpass;
  // The sliding cut-off is worked out anew every few samples, which no ear tells apart.
  constexpr size_t kCutoffEvery = 32;
  float lowCoefficient = 0;
  float lowKeep = 1;
  float highCoefficient = noise.highpass > 0 ? OnePole(noise.highpass) : 0;
  const float highKeep = 1 - highCoefficient;
  level_.resize(std::max(level_.size(), count));
  noise_.resize(std::max(noise_.size(), count));
  FillEnvelope(level_.data(), count, noise.envelope);
  const float gain = noise.gain, lowpass = noise.lowpass, highpass = noise.highpass;
  const float wobbleStep = noise.wobbleHz / kAudioSampleRate;
  float* out = samples_.data() + first;
  for (size_t i = 0; i < count; ++i) {
    // xorshift32: cheap, and the same on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    float x = static_cast<float>(state) / 2147483648.0f - 1;
    if (lowpass > 0) {
      if (i % kCutoffEvery == 0) {
        float t = static_cast<float>(i) / kAudioSampleRate;
        lowCoefficient = OnePole(lowpass * std::pow(end / lowpass, t / seconds));
        lowKeep = 1 - lowCoefficient;
      }
      // Written so that the filter's own state waits on one multiply and one add a sample.
      low = low * lowKeep + lowCoefficient * x;
      x = low;
    }
    if (highpass > 0) {
      high = high * highKeep + highCoefficient * x;
      x -= high;
    }
    noise_[i] = x;
  }
  // The loudness in a pass of its own: nothing in it waits on the sample before.
  if (wobbleStep > 0)
    for (size_t i = 0; i < count; ++i)
      level_[i] *= 0.6f + 0.4f * SinCycles(wobbleStep * static_cast<float>(i));
  for (size_t i = 0; i < count; ++i)
    out[i] += gain * level_[i] * noise_[i];
  return *this;
}

SoundClip SoundBuilder::Build(float peak) {
  if (lengthOnly_) return SoundClip{.name = std::move(name_), .unheardFrames = frames_};
  float loudest = 0;
  for (float s : samples_)
    loudest = std::max(loudest, std::abs(s));
  float scale = loudest > 0 ? peak / loudest : 0;
  for (float& s : samples_)
    s *= scale;
  // The fades touch the ends alone, so the scaling above stays one plain pass.
  size_t n = samples_.size();
  size_t edge = std::min(n / 2, static_cast<size_t>(kEdgeFade * kAudioSampleRate));
  for (size_t k = 0; k < edge; ++k) {
    float fade = Ease(static_cast<float>(k) / static_cast<float>(edge));
    samples_[k] *= fade;
    samples_[n - 1 - k] *= fade;
  }
  return SoundClip{.name = std::move(name_), .samples = std::move(samples_)};
}

}  // namespace bf
