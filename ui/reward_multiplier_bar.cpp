/*
 * Swings the needle with a chain of one-second tweens and turns each sweep's progress into a
 * multiplier. The labels are redrawn in the physics step, while the progress moves with the
 * tweens, so the value last shown is kept apart for Hold.
 */
#include "ui/reward_multiplier_bar.h"

#include <algorithm>

#include "flow/text_format.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/label.h"

namespace bf {

namespace {
float Blend(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void BarTest::StartBar() {
  if (isBarRunning) return;
  if (direction == 0) direction = -1;
  isBarRunning = true;
  Ref<BarTest> self(this);
  GetTweens()
      .Rotate(Object(), Vec3(0, 0, static_cast<float>(direction) * kEndAngle), 1.0f)
      .OnStep([self](float progress) {
        if (self) self->currentValue = progress;
      })
      .OnComplete([self] {
        if (!self) return;
        self->Log("Completed the bar");
        self->isBarRunning = false;
        // Flipped before the restart, which takes its target angle from the direction.
        self->direction = -self->direction;
        self->StartBar();
      });
}

float BarTest::StopAndGetValue(bool collectButton) {
  isBarRunning = false;
  GetTweens().Kill(Object());
  direction = -direction;
  // The direction is already flipped, so this is the end the sweep was heading for: a sweep
  // towards -40 leaves the needle at -40 and the next goes to +40.
  GetTransform().SetEulerAngles(Vec3(0, 0, -kEndAngle * static_cast<float>(direction)));
  return GetValue(collectButton);
}

float BarTest::GetValue(bool collectButton) const {
  if (!collectButton) return 1.0f;
  return MultiplierAt(currentValue);
}

// Progress 0 gives 2 and 0.5 gives 3.5; just past 0.5 it jumps to 5, then falls to 3.5 at 1.
float BarTest::MultiplierAt(float v) {
  if (v <= 0.5f) return Blend(2.0f, 5.0f, v);
  return Blend(5.0f, 2.0f, v - 0.5f);
}

void BarTest::Hold() {
  GetTweens().Kill(Object());
  currentValue = shownValue_;
}

void BarTest::OnPhysicsStep() {
  shownValue_ = currentValue;
  val = GetValue(true);
  if (Label* c = coins.Get()) c->text = FormatF0(val * 50.0f);
  if (Label* g = getX.Get()) g->text = "Get x" + FormatF0(val);
}

}  // namespace bf
