/*
 * Turns the stick's two axes into walking: the animator hears only of changes between centred and
 * pushed, while the move and the turn are made each frame.
 */
#include "minigames/playground/player_control.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/clock.h"
#include "platform/core/require.h"
#include "platform/physics/character_mover.h"
#include "platform/ui/floating_joystick.h"

namespace bf {

float PlayerControl::YawOf(const Vec2& direction) {
  // Right (1, 0) gives 180 - 90 = 90. Results run from -270 to 90, so down-right comes out as
  // -225, the same heading as 135.
  return glm::degrees(std::atan2(direction.y, -direction.x)) - 90.0f;
}

void PlayerControl::OnFrame() {
  FloatingJoystick* stick = Require(*this, floatingJoystick, "floatingJoystick");
  if (!stick) return;
  float h = stick->Horizontal();
  float v = stick->Vertical();
  bool offCentre = h != 0 || v != 0;
  if (offCentre != IsWalking) {
    IsWalking = offCentre;
    if (Animator* a = animator.Get()) a->SetBool("running", IsWalking);
  }
  // Both axes, not either: a stick held exactly along one axis runs on the spot.
  if (h == 0 || v == 0) return;
  // The step follows the facing set earlier, as the new yaw is applied after it.
  if (CharacterMover* mover = Require(*this, charController, "charController"))
    mover->Move(GetTransform().Forward() * GetClock().DeltaTime() * playerSpeed);
  GetTransform().SetEulerAngles({0, YawOf(stick->Direction()), 0});
}

}  // namespace bf
