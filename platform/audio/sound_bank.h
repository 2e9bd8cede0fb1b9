#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace bf {

// The sounds a game can play, by name. Filled once; the mixer's voices point into it, so a
// bank outlives every voice that plays from it.
class SoundBank {
 public:
  void Add(SoundClip clip) { clips_.push_back(std::move(clip)); }
  // Null when no sound has the name.
  const SoundClip* Find(std::string_view name) const;
  const std::vector<SoundClip>& Clips() const { return clips_; }

 private:
  std::vector<SoundClip> clips_;
};

}  // namespace bf
