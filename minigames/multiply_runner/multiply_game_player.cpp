/*
 * Drives the player from the physics step while the challenge runs: forward motion first, then the
 * camera, then the finger's drag, with one write of the player's position at the end.
 */
#include "minigames/multiply_runner/multiply_game_player.h"

#include <algorithm>

#include "minigames/multiply_runner/multiply_game.h"
#include "platform/core/clock.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"

namespace bf {

void MultiplyGamePlayer::OnFirstFrame() {
  cam = Ref<Camera>(Camera::Main(GetEngine()));
  if (Camera* c = cam.Get()) offsetZ = c->GetTransform().Position().z - GetTransform().Position().z;
  mg = Ref<MultiplyGame>(FindByType<MultiplyGame>());
}

void MultiplyGamePlayer::OnPhysicsStep() {
  MultiplyGame* game = mg.Get();
  if (!game || !game->IsChallengeRunning() || game->gameEnded) return;
  Transform& t = GetTransform();
  Vec3 at = t.Position() + t.Forward() * kSpeed * GetClock().PhysicsStep();
  if (Camera* c = cam.Get()) {
    Vec3 eye = c->GetTransform().Position();
    // Only z follows, at the distance measured on the first frame, so steering never swings the
    // camera.
    c->GetTransform().SetPosition({eye.x, eye.y, at.z + offsetZ});
  }
  const InputState& input = GetInput();
  if (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Moved)
    at.x += input.GetTouch(0).deltaPosition.x * kSteer;
  // Clamped after the drag is added: from x 1.9, a drag worth 0.3 lands on 2.
  at.x = std::clamp(at.x, -kTrackHalfWidth, kTrackHalfWidth);
  t.SetPosition(at);
}

}  // namespace bf
