#include "minigames/multiply_runner/crowd_steering.h"

#include <span>

#include "minigames/multiply_runner/follow_player.h"
#include "minigames/multiply_runner/slerp_positions.h"

namespace bf {

void CrowdSteering::Step(const std::vector<Ref<FollowPlayer>>& crowd) {
  // A body's move waits for the world's next step, so no follower's aim sees another's move.
  // The lists keep the room of the largest crowd yet.
  moving_.resize(crowd.size());
  from_.resize(crowd.size());
  to_.resize(crowd.size());
  moved_.resize(crowd.size());
  size_t n = 0;
  for (const Ref<FollowPlayer>& ref : crowd) {
    FollowPlayer* follower = ref.Get();
    if (!follower || !follower->Aim(from_[n], to_[n])) continue;
    moving_[n++] = follower;
  }
  if (n == 0) return;
  SlerpPositions(std::span(from_).first(n), std::span(to_).first(n), moving_[0]->StepFraction(),
                 moved_);
  for (size_t i = 0; i < n; ++i)
    moving_[i]->MoveTo(moved_[i]);
}

}  // namespace bf
