#include "ui/reward_dial.h"

#include <algorithm>
#include <cmath>

#include "flow/text_format.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui/reward_multiplier_bar.h"

namespace bf {

namespace {
// Fine enough that no stretch the labels can show is missed.
constexpr int kSamples = 600;
// What a label such as "x5" needs along its arc, in canvas units.
constexpr float kLabelWidth = 64;

float SignedAngle(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

std::vector<RewardDial::Stretch> RewardDial::Stretches() {
  std::vector<Stretch> out;
  for (int i = 0; i < kSamples; ++i) {
    float from = static_cast<float>(i) / kSamples;
    float to = static_cast<float>(i + 1) / kSamples;
    std::string text = "x" + FormatF0(BarTest::MultiplierAt((from + to) * 0.5f));
    if (out.empty() || out.back().text != text)
      out.push_back({from, to, text});
    else
      out.back().to = to;
  }
  return out;
}

void RewardDial::OnFirstFrame() {
  stretches_ = Stretches();
  for (size_t i = 0; i < _labels.size(); ++i)
    if (Label* label = _labels[i].Get())
      label->text = i < stretches_.size() ? stretches_[i].text : std::string();
}

void RewardDial::OnFrame() {
  BarTest* bar = _bar.Get();
  if (!bar) return;
  float angle = SignedAngle(bar->GetTransform().LocalEulerAngles().z);
  // A sweep starts where the needle stands when it begins; a new one (a start, or a turn at an
  // end) is seen here with the needle still there. A stopped needle keeps the last sweep's arcs.
  if (bar->isBarRunning && (!sweeping_ || bar->direction != sweepDirection_)) sweepFrom_ = angle;
  if (!bar->isBarRunning && !sweeping_ && sweepDirection_ == 0) sweepFrom_ = angle;
  sweeping_ = bar->isBarRunning;
  if (bar->isBarRunning) sweepDirection_ = bar->direction;
  int heading = sweepDirection_ != 0 ? sweepDirection_ : -1;
  float to = static_cast<float>(heading) * BarTest::kEndAngle;

  for (size_t i = 0; i < _zones.size(); ++i) {
    Image* zone = _zones[i].Get();
    if (!zone) continue;
    bool shown = i < stretches_.size();
    zone->enabled = shown;
    Label* label = i < _labels.size() ? _labels[i].Get() : nullptr;
    if (label) label->enabled = false;
    if (!shown) continue;
    float a = AngleAt(sweepFrom_, to, stretches_[i].from);
    float b = AngleAt(sweepFrom_, to, stretches_[i].to);
    // A label only where its arc is wide enough to hold it (the first sweep is a half one).
    if (label) label->enabled = glm::radians(std::abs(a - b)) * labelRadius >= kLabelWidth;
    // The fill runs clockwise from the top; turning the image by z moves its start to -z.
    zone->GetTransform().SetLocalEulerAngles(Vec3(0, 0, std::max(a, b)));
    zone->fillAmount = std::abs(a - b) / 360.0f;
    if (!label) continue;
    // Upright, over the middle of its arc: an angle turns the needle anticlockwise from
    // straight up, and canvas y points down.
    float middle = glm::radians((a + b) * 0.5f);
    Vec3 pivot = zone->GetTransform().LocalPosition();
    label->GetTransform().SetLocalPosition(
        pivot + Vec3(-std::sin(middle) * labelRadius, -std::cos(middle) * labelRadius, 0));
  }
}

}  // namespace bf
