#include "ui/force_bar_zone.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "ui/force_bar.h"

namespace bf {

namespace {
float SignedAngle(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

float ForceBarZone::AngleAt(float from, float to, float value) {
  return from + (to - from) * value / ForceBar::kEndAngle;
}

void ForceBarZone::OnFrame() {
  ForceBar* bar = _forceBar.Get();
  Image* zone = _zone.Get();
  SceneObject* arrow = bar ? bar->_arrow.Get() : nullptr;
  if (!zone || !arrow) return;
  float angle = SignedAngle(arrow->GetTransform().LocalEulerAngles().z);
  // A sweep starts where the arrow stands when it begins; this runs before the sweep's first
  // step, so a new sweep (a start, or a turn at an end) is seen with the arrow still there.
  if (!bar->isBarRunning || !sweeping_ || bar->direction != sweepDirection_) sweepFrom_ = angle;
  sweeping_ = bar->isBarRunning;
  sweepDirection_ = bar->direction;
  int heading = bar->direction != 0 ? bar->direction : -1;
  float to = static_cast<float>(heading) * ForceBar::kEndAngle;

  float low = std::max(bar->goodZRotation.x, 0.0f);
  float high = std::min(bar->goodZRotation.y, ForceBar::kEndAngle);
  float a = AngleAt(sweepFrom_, to, low);
  float b = AngleAt(sweepFrom_, to, high);
  zone->enabled = low <= high && a != b;
  // The fill runs clockwise from the top; turning the image by z moves its start to -z.
  zone->GetTransform().SetLocalEulerAngles(Vec3(0, 0, std::max(a, b)));
  zone->fillAmount = std::abs(a - b) / 360.0f;
}

}  // namespace bf
