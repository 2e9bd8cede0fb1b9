/*
 * Unregisters a dying collider; a null slot means no world holds it.
 */
#include "platform/physics/collider.h"

#include "platform/physics/bullet_world.h"

namespace bf {

Collider::~Collider() {
  if (slot_) slot_->world->Forget(*slot_);
}

}  // namespace bf
