/*
 * Scales the child bursts once, on the first frame, then keeps their parent object ahead of the
 * main camera for as long as one of them plays.
 */
#include "scenes/confetti_in_view.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"

namespace bf {

void ConfettiInView::OnFirstFrame() {
  // A distance of 3.5 gives a scale of 0.5. The values are multiplied in place, so this must run
  // once, and a later change of distance moves the bursts without resizing them.
  float scale = distance / kReferenceDistance;
  for (SceneObject* child : Object().Children()) {
    Transform& t = child->GetTransform();
    t.SetLocalPosition(t.LocalPosition() * scale);
    if (auto* effect = child->Get<ParticleEffect>()) {
      effect->size *= scale;
      effect->speed *= scale;
      effect->gravity *= scale;
    }
  }
}

bool ConfettiInView::Playing() const {
  for (SceneObject* child : Object().Children())
    if (auto* effect = child->Get<ParticleEffect>(); effect && effect->IsPlaying()) return true;
  return false;
}

void ConfettiInView::OnFrame() {
  if (!Playing()) return;
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  const Transform& eye = camera->GetTransform();
  GetTransform().SetPosition(eye.Position() + eye.Forward() * distance);
  GetTransform().SetRotation(eye.Rotation());
}

}  // namespace bf
