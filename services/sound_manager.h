#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace bf {

class AudioSystem;
class Button;
class Label;

// The game's sound: the synthesised sounds handed to the audio system, a tap for every click
// of a control, the loop under the start menu and in the playground, and the player's sound
// setting ("SoundOn" in the store: 1 plays, 0 is silent; a store without it plays).
class SoundManager : public Behaviour {
  BF_COMPONENT(SoundManager, Behaviour)

 public:
  static Ref<SoundManager> Instance;
  static constexpr std::string_view kSoundOnKey = "SoundOn";

  // Set with the scene: the start menu (the loop plays while it shows) and the label of its
  // sound button.
  Ref<SceneObject> _startMenu;
  Ref<Label> _soundLabel;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  bool SoundOn() const;
  // The sound button: the setting flips and is stored.
  void ToggleSound();
  void SetSoundOn(bool on);

  // Plays a sound through the Instance, if there is one.
  static void Play(std::string_view name, float pitch = 1);
  // Plays unless the same sound started less than `gap` seconds of game time ago: for what
  // every-frame code asks for.
  static void PlaySpaced(std::string_view name, float gap);

 private:
  AudioSystem& Audio() const;
  void ShowSetting();

  Event<Button&>::Id clicks_ = 0;
  bool subscribed_ = false;
  // When each spaced sound last started (a handful of names).
  std::array<std::pair<std::string_view, double>, 4> spaced_{};
};

}  // namespace bf
