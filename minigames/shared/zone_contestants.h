#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/require.h"
#include "platform/core/scene_object.h"

namespace bf {

// Makes a contestant figure one that trigger zones report and that can fall: a capsule round
// the standing figure on a body that is kinematic (held where the game puts it) until the
// game lets it drop. Its name must contain "AI" or "Player" for the zones to report it.
void MakeZoneContestant(SceneObject& contestant);

// Calls `fn` with the Animator of every member of a team that still exists; each must have
// one (a scene fault, reported for `owner`, otherwise).
template <class Fn>
void ForEachAnimator(const Component& owner, const std::vector<Ref<SceneObject>>& team, Fn&& fn) {
  for (const Ref<SceneObject>& member : team)
    if (SceneObject* m = member.Get())
      if (auto* animator = Require(owner, m->Get<Animator>(), "the Animator of a contestant"))
        fn(*animator);
}

}  // namespace bf
