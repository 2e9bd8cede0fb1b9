#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/event.h"

namespace bf {

class AudioSink;
class Engine;

// Why the game is silent; any one of them is enough.
enum class Silence : uint8_t {
  Setting = 1,      // the player turned sound off
  CommandLine = 2,  // --mute
  Background = 4,   // the application is paused
  Ad = 8,           // a full-screen ad covers the game
};

// The sounds of the game: one-shot effects by name, and one looping track, mixed by a Mixer
// and heard through the sink a front end attaches. Every sound that starts is written to the
// trace as `sound` {name, scene_time} (game time since the scene was loaded), on every front
// end alike; a silent game starts nothing, so the trace tells what is heard.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The sounds to play from; they outlive the system (null: none).
  void SetBank(const SoundBank* bank);
  // The same, in two forms: `unheard` (names and lengths, no samples) serves while no device
  // listens; `fetchHeard` gives the sounds with their samples and is called once, when a sound
  // first starts with a device attached (it may wait for them to be made).
  void SetBank(const SoundBank* unheard, std::function<const SoundBank*()> fetchHeard);
  // The bank sounds start from now.
  const SoundBank* Bank();

  // Starts a one-shot. False when the game is silent, when no voice is free, or when no sound
  // has the name (logged once per name). Under a full-screen ad (and nothing else) a one-shot
  // is held, a few at most, and starts as the ad closes: what the ad paid for (the chest, the
  // money) is heard as the game comes back.
  bool Play(std::string_view name, const VoiceParams& params = {});
  // The looping track that should play ("" for none): it starts now, or once the game is
  // heard again; asking for the one that plays changes nothing.
  void SetMusic(std::string_view name, float gain = 1);
  const std::string& Music() const { return music_; }
  bool MusicPlaying() const { return mixer_.IsPlaying(musicVoice_); }

  void SetSilenced(Silence reason, bool silenced);
  bool Silenced(Silence reason) const { return (silence_ & static_cast<uint8_t>(reason)) != 0; }
  bool Audible() const { return silence_ == 0; }

  // The device the mix goes to (null: none).
  void SetSink(AudioSink* sink);
  AudioSink* Sink() const { return sink_; }
  // The end of every frame: the device takes its next samples; without one the voices move
  // on by the frame's unscaled time.
  void Update(double unscaledDelta);

  Mixer& GetMixer() { return mixer_; }

 private:
  void StartMusic();
  void Report(std::string_view name);
  bool Start(const SoundClip& clip, const VoiceParams& params);

  struct Held {
    const SoundClip* clip = nullptr;
    VoiceParams params;
  };
  static constexpr size_t kMostHeld = 4;

  Engine& engine_;
  const SoundBank* unheard_ = nullptr;
  const SoundBank* heard_ = nullptr;
  std::function<const SoundBank*()> fetchHeard_;
  AudioSink* sink_ = nullptr;
  Mixer mixer_;
  uint8_t silence_ = 0;
  std::string music_;
  float musicGain_ = 1;
  Mixer::VoiceId musicVoice_ = Mixer::kNoVoice;
  const SoundClip* musicClip_ = nullptr;
  double sceneStart_ = 0;
  Event<int>::Id sceneLoad_ = 0;
  std::vector<std::string> missing_;
  std::array<Held, kMostHeld> held_{};
  size_t heldCount_ = 0;
  // What the frames of time without a device left over, in sample frames.
  double skipped_ = 0;
};

}  // namespace bf
