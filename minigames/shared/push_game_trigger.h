#pragma once

#include <functional>

#include "platform/core/behaviour.h"

namespace bf {

// A trigger zone that tells its mini-game about contestants (and marbles) entering it: the
// zones beyond the push-off's edges, the tug of war's edges of the gap, the marble throw's
// hole. Only objects named as contestants ("AI …", "Player …") are reported.
class PushGameTrigger : public Behaviour {
  BF_COMPONENT(PushGameTrigger, Behaviour)

  // Set by the mini-game that uses the zone.
  std::function<void(SceneObject&)> OnColliderEnterAction;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace bf
