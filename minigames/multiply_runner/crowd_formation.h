#pragma once

#include "platform/core/math.h"

namespace bf {

// The place of the crowd's follower number `index` (0 the first follower) in the formation
// behind the player, as an offset from the first follower's place: the first alone at the
// front, then rows that widen by one to seven abreast, each place nudged a little by its index
// so that the crowd reads as a crowd and not as a parade. The same index always gets the same
// place.
Vec3 FormationSlot(int index);

}  // namespace bf
