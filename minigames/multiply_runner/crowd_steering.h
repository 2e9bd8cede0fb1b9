#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace bf {

class FollowPlayer;

// Steps a crowd as each follower's NewFixedUpdate would, in crowd order, but in three passes:
// every follower aimed, the slerps of those that move done together, the moves handed to their
// bodies. The same positions to the bit; what it keeps between steps is only room.
class CrowdSteering {
 public:
  void Step(const std::vector<Ref<FollowPlayer>>& crowd);

 private:
  std::vector<FollowPlayer*> moving_;
  std::vector<Vec3> from_;
  std::vector<Vec3> to_;
  std::vector<Vec3> moved_;
};

}  // namespace bf
