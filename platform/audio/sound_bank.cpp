#include "platform/audio/sound_bank.h"

namespace bf {

const SoundClip* SoundBank::Find(std::string_view name) const {
  // A score of sounds: a scan is as quick as a hash and needs no key built from the view.
  for (const SoundClip& clip : clips_)
    if (clip.name == name) return &clip;
  return nullptr;
}

}  // namespace bf
