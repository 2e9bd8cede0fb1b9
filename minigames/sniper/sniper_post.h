#pragma once

#include "platform/core/behaviour.h"

namespace bf {

// Where the sniper stands: on the camera of the sniper challenge, it keeps the post a set
// distance behind the runners still on the course (living and not yet across the finish, their
// mean depth), yet far enough behind the rearmost that it stays in view, easing forward as they
// advance and never back, so that they stay near enough for the raised scope to show them
// large. Only the post's depth along the course changes; the scope's aim (the camera's
// rotation) is its own.
class SniperPost : public Behaviour {
  BF_COMPONENT(SniperPost, Behaviour)

  // How far behind the runners the post stands, along the course.
  float behind = 17;
  // The nearest the rearmost runner comes to the post along the course: nearer, it would be
  // under the view.
  float nearest = 11;
  // The post goes no further forward than this (course depth), so the watcher stays in view.
  float furthest = 20;
  // The share of the way to its place the post goes in a second.
  float rate = 1.5f;

  void OnFrame() override;
  // The post's place along the course for the runners as they are now; its own when none runs.
  float Wanted() const;
};

}  // namespace bf
