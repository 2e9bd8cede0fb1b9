#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bf {

namespace {

constexpr float kFadeStep = 1.0f / (Mixer::kFadeSeconds * kAudioSampleRate);
// The limiter's level recovers by this factor a frame: about a tenth of a second to come back.
constexpr float kLimiterRelease = 0.99977f;

}  // namespace

Mixer::VoiceId Mixer::Start(const SoundClip& clip, const VoiceParams& params) {
  if (clip.Frames() == 0) return kNoVoice;
  for (Voice& v : voices_) {
    if (v.clip) continue;
    // Equal-power pan: a sound keeps its loudness as it moves across.
    float angle = (std::clamp(params.pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
    float gain = std::max(0.0f, params.gain);
    if (++lastId_ == kNoVoice) ++lastId_;
    v = Voice{.clip = &clip,
              .position = 0,
              .pitch = std::clamp(params.pitch, 0.125f, 8.0f),
              .left = gain * std::cos(angle) * std::numbers::sqrt2_v<float>,
              .right = gain * std::sin(angle) * std::numbers::sqrt2_v<float>,
              .loop = params.loop,
              .fade = 1,
              .stopping = false,
              .id = lastId_};
    return v.id;
  }
  return kNoVoice;
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
  if (voice == kNoVoice) return nullptr;
  for (Voice& v : voices_)
    if (v.clip && v.id == voice) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
  return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) v->stopping = true;
}

void Mixer::StopAll(VoiceId keep) {
  for (Voice& v : voices_)
    if (v.clip && v.id != keep) v.stopping = true;
}

bool Mixer::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

int Mixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.clip != nullptr; }));
}

bool Mixer::Advance(Voice& v) {
  if (v.stopping) {
    v.fade -= kFadeStep;
    if (v.fade <= 0) {
      v.clip = nullptr;
      return false;
    }
  }
  v.position += v.pitch;
  double length = static_cast<double>(v.clip->Frames());
  if (v.position >= length) {
    if (!v.loop) {
      v.clip = nullptr;
      return false;
    }
    v.position -= length;
  }
  return true;
}

void Mixer::Mix(std::span<float> stereo) {
  size_t frames = stereo.size() / 2;
  for (size_t f = 0; f < frames; ++f) {
    float target = hushed_ ? 0.0f : 1.0f;
    if (master_ < target) master_ = std::min(target, master_ + kFadeStep);
    if (master_ > target) master_ = std::max(target, master_ - kFadeStep);
    float left = 0, right = 0;
    // A hushed mix that has faded out holds its voices where they are.
    if (master_ > 0) {
      for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        // A sound made without its samples (started before a device was there) is silent.
        if (s.empty()) {
          Advance(v);
          continue;
        }
        size_t i = static_cast<size_t>(v.position);
        float frac = static_cast<float>(v.position - static_cast<double>(i));
        // A looping sound's last sample leads back to its first.
        float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
        float x = (s[i] + (next - s[i]) * frac) * v.fade;
        left += x * v.left;
        right += x * v.right;
        Advance(v);
      }
      left *= master_;
      right *= master_;
    }
    float peak = std::max(std::abs(left), std::abs(right));
    limiter_ = std::max(peak, limiter_ * kLimiterRelease);
    float gain = limiter_ > kCeiling ? kCeiling / limiter_ : 1.0f;
    stereo[2 * f] = left * gain;
    stereo[2 * f + 1] = right * gain;
  }
}

void Mixer::Skip(int64_t frames) {
  if (frames <= 0) return;
  // Headless runs skip every frame of the game: the voices move on in one step each.
  double moving = static_cast<double>(frames);
  if (hushed_) {
    // The voices move on only until the fade-out has ended.
    moving = std::min(moving, static_cast<double>(master_) / kFadeStep);
    master_ = std::max(0.0f, master_ - static_cast<float>(frames) * kFadeStep);
  } else {
    master_ = std::min(1.0f, master_ + static_cast<float>(frames) * kFadeStep);
  }
  if (moving <= 0) return;
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    if (v.stopping) {
      double left = v.fade / kFadeStep;
      if (moving >= left) {
        v.clip = nullptr;
        continue;
      }
      v.fade -= static_cast<float>(moving) * kFadeStep;
    }
    v.position += v.pitch * moving;
    double length = static_cast<double>(v.clip->Frames());
    if (v.position >= length) {
      if (v.loop)
        v.position = std::fmod(v.position, length);
      else
        v.clip = nullptr;
    }
  }
}

}  // namespace bf
