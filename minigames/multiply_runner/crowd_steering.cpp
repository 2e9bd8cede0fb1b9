#include "minigames/multiply_runner/crowd_steering.h"

#include "minigames/multiply_runner/follow_player.h"
#include "minigames/multiply_runner/slerp_positions.h"

namespace bf {

void CrowdSteering::Step(const std::vector<Ref<FollowPlayer>>& crowd) {
  // A body's move waits for the world's next step, so no follower's aim sees another's move.
  moving_.clear();
  from_.clear();
  to_.clear();
  for (const Ref<FollowPlayer>& ref : crowd) {
    FollowPlayer* follower = ref.Get();
    Vec3 at, to;
    if (!follower || !follower->Aim(at, to)) continue;
    moving_.push_back(follower);
    from_.push_back(at);
    to_.push_back(to);
  }
  if (moving_.empty()) return;
  moved_.resize(moving_.size());
  SlerpPositions(from_, to_, moving_.front()->StepFraction(), moved_);
  for (size_t i = 0; i < moving_.size(); ++i)
    moving_[i]->MoveTo(moved_[i]);
}

}  // namespace bf
