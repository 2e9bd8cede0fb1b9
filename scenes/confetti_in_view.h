#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// Brings a win's confetti in front of the view while it plays, wherever the scene's camera
// looks: a short way ahead of the camera and turned with it, so the bursts fill the screen in
// every scene. The bursts' offsets, sizes, speeds and fall are made for a view from
// `kReferenceDistance`; a nearer `distance` (a scene built small) shrinks them to match.
class ConfettiInView : public Behaviour {
  BF_COMPONENT(ConfettiInView, Behaviour)

  static constexpr float kReferenceDistance = 7.0f;
  float distance = kReferenceDistance;

  void OnFirstFrame() override;
  void OnFrame() override;
  // Whether any of the bursts is playing.
  bool Playing() const;
};

}  // namespace bf
