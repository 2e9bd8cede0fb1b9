#include "services/sound_manager.h"

#include "platform/audio/audio_system.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "services/game_sounds.h"

namespace bf {

Ref<SoundManager> SoundManager::Instance;

AudioSystem& SoundManager::Audio() const {
  return GetEngine().Subsystem<AudioSystem>();
}

void SoundManager::OnCreate() {
  Instance = Ref<SoundManager>(this);
  // Headless, and wherever no device listens, names and lengths are all a sound needs; the
  // samples are asked for when the first sound meets a device.
  Audio().SetBank(&UnheardGameSounds(), [] { return &GameSounds(); });
  Audio().SetSilenced(Silence::Setting, !SoundOn());
  ShowSetting();
  if (!subscribed_) {
    // Every control answers a tap with the same click; the button's own sound, if any, comes
    // from its listeners.
    clicks_ = GetEngine().UI().clicked.Subscribe([](Button&) { Play(sounds::kTap); });
    subscribed_ = true;
  }
}

void SoundManager::OnDestroy() {
  if (subscribed_) GetEngine().UI().clicked.Unsubscribe(clicks_);
  subscribed_ = false;
  Audio().SetMusic("");
}

void SoundManager::OnFrame() {
  SceneObject* menu = _startMenu.Get();
  bool playground = GetEngine().ActiveSceneIndex() == GetEngine().SceneCount() - 1 &&
                    GetEngine().SceneCount() > 1;
  bool music = playground || (menu && menu->ActiveInHierarchy());
  Audio().SetMusic(music ? sounds::kMenuMusic : std::string_view());
}

bool SoundManager::SoundOn() const {
  return GetPrefs().GetInt(kSoundOnKey, 1) != 0;
}

void SoundManager::SetSoundOn(bool on) {
  GetPrefs().SetInt(kSoundOnKey, on ? 1 : 0);
  Audio().SetSilenced(Silence::Setting, !on);
  ShowSetting();
}

void SoundManager::ToggleSound() {
  SetSoundOn(!SoundOn());
}

void SoundManager::ShowSetting() {
  if (Label* label = _soundLabel.Get()) label->text = SoundOn() ? "Sound on" : "Sound off";
}

void SoundManager::Play(std::string_view name, float pitch) {
  if (SoundManager* self = Instance.Get()) self->Audio().Play(name, VoiceParams{.pitch = pitch});
}

void SoundManager::PlaySpaced(std::string_view name, float gap) {
  SoundManager* self = Instance.Get();
  if (!self) return;
  double now = self->GetClock().Time();
  auto* slot = &self->spaced_[0];
  for (auto& entry : self->spaced_) {
    if (entry.first == name) {
      slot = &entry;
      break;
    }
    if (entry.first.empty()) slot = &entry;
  }
  if (slot->first == name && now - slot->second < gap) return;
  *slot = {name, now};
  self->Audio().Play(name);
}

}  // namespace bf
