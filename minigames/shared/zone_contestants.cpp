/*
 * Adds a capsule collider and a kinematic body to a figure.
 */
#include "minigames/shared/zone_contestants.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace bf {

namespace {
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;
}  // namespace

void MakeZoneContestant(SceneObject& contestant) {
  CapsuleCollider& capsule = contestant.Add<CapsuleCollider>(kRadius, kHeight);
  // Raised by 0.9, so the capsule spans heights 0 to 1.8.
  capsule.center = {0, kHeight / 2, 0};
  contestant.Add<Rigidbody>().isKinematic = true;
}

}  // namespace bf
