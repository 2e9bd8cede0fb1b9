/*
 * Passes a character's move on to the Bullet world of its engine's physics.
 */
#include "platform/physics/character_mover.h"

#include "platform/core/engine.h"
#include "platform/physics/bullet_world.h"

namespace bf {

bool CharacterMover::Move(const Vec3& displacement) {
  return GetEngine().GetPhysics().world_->Move(*this, displacement);
}

}  // namespace bf
