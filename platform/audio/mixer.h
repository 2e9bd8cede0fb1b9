#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/audio/sound_clip.h"

namespace bf {

// How a voice plays its sound: gain, pitch (a rate: 2 is an octave up and half as long) and
// pan (-1 left, 0 centre, 1 right).
struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  float pan = 0;
  bool loop = false;
};

// A fixed set of voices mixed into interleaved stereo frames. Nothing here allocates: a frame
// of the game, however busy, mixes into the caller's buffer. The sum goes through a limiter
// that takes the level down at once when it would pass the ceiling and lets it back up slowly,
// so the output never clips; a voice stopped early, and the whole mix when it is hushed, fade
// over a few milliseconds instead of cutting (a cut clicks).
class Mixer {
 public:
  static constexpr int kVoices = 16;
  static constexpr float kCeiling = 0.98f;
  // How long a stop, a hush and an unhush take.
  static constexpr float kFadeSeconds = 0.008f;

  using VoiceId = uint32_t;
  static constexpr VoiceId kNoVoice = 0;

  // Starts `clip` on a free voice. kNoVoice when every voice is busy: the new sound is the
  // one dropped, since cutting one already heard would be the louder fault.
  VoiceId Start(const SoundClip& clip, const VoiceParams& params);
  // Fades the voice out; nothing when it has already ended.
  void Stop(VoiceId voice);
  // Fades every voice out but `keep`.
  void StopAll(VoiceId keep = kNoVoice);
  bool IsPlaying(VoiceId voice) const;
  int ActiveVoices() const;

  // A hushed mix fades to silence and then holds still: its voices keep their places and go on
  // from there once it is unhushed.
  void SetHushed(bool hushed) { hushed_ = hushed; }
  bool Hushed() const { return hushed_; }
  // True once a hushed mix has faded all the way.
  bool Silent() const { return hushed_ && master_ <= 0; }

  // Mixes the next frames into `stereo` (two samples a frame, overwritten).
  void Mix(std::span<float> stereo);
  // Moves the voices on by `frames` as Mix would, without making the samples (no device is
  // listening, but sounds must still end when they would).
  void Skip(int64_t frames);

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    double position = 0;
    float pitch = 1;
    float left = 0;
    float right = 0;
    bool loop = false;
    // 1 while playing; falls to 0 after a Stop, and the voice is free.
    float fade = 1;
    bool stopping = false;
    VoiceId id = kNoVoice;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  // Moves a voice on by one frame; false once it has ended (the voice is freed).
  bool Advance(Voice& v);

  std::array<Voice, kVoices> voices_{};
  VoiceId lastId_ = kNoVoice;
  bool hushed_ = false;
  float master_ = 1;
  float limiter_ = 0;
};

}  // namespace bf
