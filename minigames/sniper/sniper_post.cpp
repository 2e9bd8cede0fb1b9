/*
 * Eases the camera's depth each frame towards the place Wanted derives from the contestants
 * neither dead nor dancing.
 */
#include "minigames/sniper/sniper_post.h"

#include <algorithm>

#include "minigames/shared/ai_controller.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"

namespace bf {

float SniperPost::Wanted() const {
  float rearmost = 0;
  float sum = 0;
  int running = 0;
  GetEngine().ForEachByType<AIController>([&](AIController& runner) {
    if (runner.IsDead() || runner.IsDancing()) return;
    float z = runner.GetTransform().Position().z;
    rearmost = running > 0 ? std::min(rearmost, z) : z;
    sum += z;
    ++running;
  });
  float here = GetTransform().Position().z;
  if (running == 0) return here;
  // With 17 and 11, runners at 20 and 30 give min(25 - 17, 20 - 11) = 8.
  float wanted = std::min(sum / static_cast<float>(running) - behind, rearmost - nearest);
  // The upper bound is never below here, as std::clamp requires.
  return std::clamp(wanted, here, std::max(here, furthest));
}

void SniperPost::OnFrame() {
  Vec3 at = GetTransform().Position();
  // Capped at 1 so a long frame cannot overshoot.
  float step = std::min(1.0f, rate * GetClock().DeltaTime());
  at.z += (Wanted() - at.z) * step;
  GetTransform().SetPosition(at);
}

}  // namespace bf
