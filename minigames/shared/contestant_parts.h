#pragma once

#include <memory>

#include "platform/anim/animation_set.h"
#include "platform/core/engine.h"

namespace bf {

class PlayerController;

namespace parts {

// A computer contestant: the numbered figure (scenes/figure.h), a kinematic body with a
// trigger capsule (contestants run through each other; the sniper challenge makes it solid)
// and an AIController writing its number on the label. Each copy takes the next contestant's
// look. The figures share `animations`.
Template AIContestant(std::shared_ptr<AnimationSet> animations);

// The player's contestant "Player" (tag "Player"): the player's character wearing the chosen
// hat, with a kinematic body and a trigger capsule.
PlayerController& PlayerContestant(Engine& engine, Vec3 position);

}  // namespace parts
}  // namespace bf
