/*
 * Passes a mini-game's requests on to the game manager, sounds, haptics and ads, and keeps no
 * state of its own.
 */
#include "flow/local_gamebase.h"

#include "flow/game_manager.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "services/taptics_manager.h"

namespace bf {

// Also false when there is no game manager.
bool LocalGamebase::IsChallengeRunning() const {
  GameManager* gm = GameManager::Instance.Get();
  return gm && gm->IsCurrentGameStarted;
}

// Without a game manager the result is dropped.
void LocalGamebase::EndChallenge(bool fail, std::string_view loseReason) {
  if (GameManager* gm = GameManager::Instance.Get()) gm->EndGame(fail, loseReason);
}

void LocalGamebase::Haptic(std::string_view name) const {
  TapticsManager::Play(name);
}

void LocalGamebase::Sound(std::string_view name, float pitch) const {
  SoundManager::Play(name, pitch);
}

void LocalGamebase::SoundSpaced(std::string_view name, float gap) const {
  SoundManager::PlaySpaced(name, gap);
}

// Unlike the plain form, this one needs the haptics manager's instance and does nothing without
// it.
void LocalGamebase::Haptic(std::string_view name, float coolDown) const {
  if (TapticsManager* taptics = TapticsManager::Instance.Get())
    taptics->TriggerTaptic(name, coolDown);
}

void LocalGamebase::ShowInterstitial(std::function<void()> onEnd) const {
  AdsManager::ShowInterstitialOrEnd(std::move(onEnd));
}

}  // namespace bf
