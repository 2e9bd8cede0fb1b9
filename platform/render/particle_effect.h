#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace bf {

// A burst of particles. Play and Stop reach the effects below it unless told otherwise.
// The window driver simulates and draws the particles from the moment of Play.
class ParticleEffect : public Component {
  BF_COMPONENT(ParticleEffect, Component)

  Color color{1, 0.8f, 0.2f, 1};
  int count = 60;
  float duration = 2.0f;
  float speed = 4.0f;
  // How fast the particles fall, in units per second squared.
  float gravity = 6.0f;
  float size = 0.08f;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  bool IsPlaying() const { return playing_; }
  // Unscaled time of the last Play (particles fly on real time).
  double StartedAt() const { return startedAt_; }
  int PlayCount() const { return playCount_; }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
};

}  // namespace bf
