/*
 * Starts one endlessly looping scale tween, so no per-frame code is needed.
 */
#include "ui/button_animation.h"

#include "platform/tween/tween_service.h"

namespace bf {

void ButtonAnimation::OnFirstFrame() {
  GetTweens().Scale(Object(), Vec3(1.15f), 1.0f).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace bf
