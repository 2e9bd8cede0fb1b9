/*
 * Decides whether a named sound may start now, finds its clip in the current bank, hands it to the
 * mixer and traces the start. The reasons for silence are bits of one mask, and only a change
 * between none and some hushes or wakes the mixer. The wanted track is remembered by name while
 * the game is silent, so it can start later. Update then moves the voices on once a frame, through
 * the sink or by skipping.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/audio/audio_sink.h"
#include "platform/core/engine.h"

namespace bf {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  sceneLoad_ =
      engine_.sceneLoaded.Subscribe([this](int) { sceneStart_ = engine_.GetClock().Time(); });
}

AudioSystem::~AudioSystem() {
  // The subscribed lambda holds this object's address, so it must not outlive it.
  engine_.sceneLoaded.Unsubscribe(sceneLoad_);
}

void AudioSystem::Report(std::string_view name) {
  if (!engine_.Tracing()) return;
  // Rounded to the millisecond: 1.23456 becomes 1.235.
  double sceneTime = std::round((engine_.GetClock().Time() - sceneStart_) * 1000) / 1000;
  TraceRecord record("sound");
  record.Add("name", name);
  // Built in place: moving a field holding a double in makes GCC 12 warn, wrongly, at -O3.
  record.fields.emplace_back(std::piecewise_construct, std::forward_as_tuple("scene_time"),
                             std::forward_as_tuple(sceneTime));
  engine_.Trace(record);
}

void AudioSystem::SetBank(const SoundBank* bank) {
  unheard_ = heard_ = bank;
  // Drops a fetch still pending from the other overload, which would otherwise replace this bank
  // later.
  fetchHeard_ = nullptr;
}

void AudioSystem::SetBank(const SoundBank* unheard, std::function<const SoundBank*()> fetchHeard) {
  unheard_ = unheard;
  heard_ = nullptr;
  fetchHeard_ = std::move(fetchHeard);
}

const SoundBank* AudioSystem::Bank() {
  if (!sink_) return unheard_;
  if (fetchHeard_) {
    heard_ = fetchHeard_();
    fetchHeard_ = nullptr;
  }
  return heard_ ? heard_ : unheard_;
}

void AudioSystem::SetSink(AudioSink* sink) {
  sink_ = sink;
  // A loop started while nothing listened has no samples: the device gets it anew, from the
  // bank that has them.
  if (!sink_ || !MusicPlaying() || !musicClip_ || musicClip_->Heard()) return;
  const SoundBank* bank = Bank();
  const SoundClip* clip = bank ? bank->Find(music_) : nullptr;
  if (!clip || !clip->Heard()) return;
  mixer_.Stop(musicVoice_);
  // The track begins again from its start, and is not reported, since its first start was.
  musicVoice_ = mixer_.Start(*clip, VoiceParams{.gain = musicGain_, .loop = true});
  musicClip_ = clip;
}

bool AudioSystem::Play(std::string_view name, const VoiceParams& params) {
  // Compares the whole mask: an ad alone gives 8 and holds the sound, while an ad with the setting
  // off gives 9 and drops it.
  bool onlyAd = silence_ == static_cast<uint8_t>(Silence::Ad);
  if (!Audible() && !onlyAd) return false;
  const SoundBank* bank = Bank();
  if (!bank) return false;
  const SoundClip* clip = bank->Find(name);
  if (!clip) {
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
      missing_.emplace_back(name);
      engine_.Log("Audio: no sound \"" + std::string(name) + "\"");
    }
    return false;
  }
  VoiceParams oneShot = params;
  oneShot.loop = false;
  if (!Audible()) {
    // The same sound twice under one ad is heard once.
    bool already =
        std::any_of(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(heldCount_),
                    [clip](const Held& h) { return h.clip == clip; });
    if (!already && heldCount_ < kMostHeld) held_[heldCount_++] = Held{clip, oneShot};
    // False even when the sound was held, as nothing has started yet.
    return false;
  }
  return Start(*clip, oneShot);
}

bool AudioSystem::Start(const SoundClip& clip, const VoiceParams& params) {
  if (mixer_.Start(clip, params) == Mixer::kNoVoice) return false;
  Report(clip.name);
  return true;
}

void AudioSystem::SetMusic(std::string_view name, float gain) {
  // A track held by a hush still counts as playing, so asking for it again neither restarts it nor
  // changes its gain.
  if (name == music_ && (name.empty() || MusicPlaying())) return;
  mixer_.Stop(musicVoice_);
  musicVoice_ = Mixer::kNoVoice;
  music_ = name;
  musicGain_ = gain;
  StartMusic();
}

void AudioSystem::StartMusic() {
  if (music_.empty() || !Audible() || MusicPlaying()) return;
  const SoundBank* bank = Bank();
  const SoundClip* clip = bank ? bank->Find(music_) : nullptr;
  // The name stays in music_, so the next return to audible looks it up again.
  if (!clip) return;
  musicVoice_ = mixer_.Start(*clip, VoiceParams{.gain = musicGain_, .loop = true});
  musicClip_ = clip;
  if (musicVoice_ != Mixer::kNoVoice) Report(music_);
}

void AudioSystem::SetSilenced(Silence reason, bool silenced) {
  bool wasAudible = Audible();
  if (silenced)
    silence_ |= static_cast<uint8_t>(reason);
  else
    silence_ &= static_cast<uint8_t>(~static_cast<uint8_t>(reason));
  // Muted or sent to the background, the game forgets what waited for the ad to close.
  if (silenced && reason != Silence::Ad) heldCount_ = 0;
  // With the setting off and an ad up the mask is 9; closing the ad leaves 1, still silent, so
  // nothing wakes.
  if (wasAudible == Audible()) return;
  mixer_.SetHushed(!Audible());
  if (!Audible()) {
    // The effects under way end with the hush; the track holds its place and goes on after.
    mixer_.StopAll(musicVoice_);
  } else {
    // The track goes first, so the held effects cannot take the last free voice from it.
    StartMusic();
    for (size_t i = 0; i < heldCount_; ++i)
      Start(*held_[i].clip, held_[i].params);
    heldCount_ = 0;
  }
}

void AudioSystem::Update(double unscaledDelta) {
  if (sink_) {
    sink_->Pump(mixer_);
    return;
  }
  // The fraction is carried over: at 44100 Hz a frame of 1/144 s is 306.25 sample frames, so 306
  // are skipped and every fourth frame skips 307.
  skipped_ += std::max(0.0, unscaledDelta) * kAudioSampleRate;
  auto frames = static_cast<int64_t>(skipped_);
  skipped_ -= static_cast<double>(frames);
  mixer_.Skip(frames);
}

}  // namespace bf
