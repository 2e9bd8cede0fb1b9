#pragma once

#include <functional>
#include <string_view>

#include "platform/core/behaviour.h"

namespace bf {

class TimerUIController;

// The base of every mini-game manager: the one thing the game manager knows about a challenge
// scene. Exactly one per challenge scene. The game manager calls StartGame half a second after
// the tap that starts the challenge; the mini-game reports its result once through
// EndChallenge.
//
// It is also the one face a challenge uses for the game around it: whether the challenge
// runs, its end, haptics, interstitials and its timer, so that no challenge reaches for the
// game manager or the haptics manager itself.
class LocalGamebase : public Behaviour {
  BF_COMPONENT(LocalGamebase, Behaviour)

  // The scene's challenge timer; empty means no time limit.
  Ref<TimerUIController> timer;

  virtual void StartGame() = 0;

  // From the tap that started the challenge until its end was reported.
  bool IsChallengeRunning() const;
  // Reports the result to the game manager (fail true for a loss); a second report of the
  // same challenge is refused there.
  // A loss says why in a short line (lose_reasons.h) that the lose screen shows.
  void EndChallenge(bool fail, std::string_view loseReason = {});
  // A haptic effect by name ("selection", "warning", …); nothing where the game has none.
  void Haptic(std::string_view name) const;
  // The cool-down form: nothing while an earlier cool-down call closed the shared gate less
  // than `coolDown` seconds ago (every-frame callers ask often without piling effects up).
  void Haptic(std::string_view name, float coolDown) const;
  // A sound by name (services/game_sounds.h), at a pitch (2 is an octave up).
  void Sound(std::string_view name, float pitch = 1) const;
  // Nothing while the same sound started less than `gap` seconds ago (every-frame callers).
  void SoundSpaced(std::string_view name, float gap) const;
  // An interstitial ad, then `onEnd`; without an ad manager `onEnd` runs at once.
  void ShowInterstitial(std::function<void()> onEnd) const;
  // The challenge timer, or null when the challenge has no time limit.
  TimerUIController* ChallengeTimer() const { return timer.Get(); }
};

}  // namespace bf
