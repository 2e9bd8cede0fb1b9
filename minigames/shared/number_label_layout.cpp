#include "minigames/shared/number_label_layout.h"

#include <algorithm>
#include <cmath>

#include "minigames/shared/ai_controller.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace bf {

namespace {
// A digit of the bold face is about this wide for its font size; a little room around.
constexpr float kDigitWidth = 0.62f;
constexpr float kPadding = 6.0f;
constexpr float kUsualView = 60.0f;
}  // namespace

void NumberLabelLayout::OnFirstFrame() {
  StartRoutine(EveryFrame());
}

Routine NumberLabelLayout::EveryFrame() {
  // Routines resume after every behaviour's frame: the camera and the runners have moved.
  for (;;) {
    Layout();
    co_await NextFrame();
  }
}

bool NumberLabelLayout::Overlaps(const Placed& p, size_t kept) const {
  for (size_t i = 0; i < kept; ++i) {
    const Placed& q = placed_[i];
    if (p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y)
      return true;
  }
  return false;
}

void NumberLabelLayout::Layout() {
  Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  Vec3 eye = camera->GetTransform().Position();
  // A zoomed-in view (the sniper's scope) brings the runners nearer: the distances go by what
  // the screen shows, as seen through the usual field of view.
  float zoom = std::tan(glm::radians(kUsualView) * 0.5f) /
               std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  placed_.clear();
  GetEngine().ForEachByType<AIController>([&](AIController& ai) {
    Label* label = ai.NmbText.Get();
    if (!label) return;
    label->enabled = false;
    if (ai.IsDead()) return;
    Vec3 head = ai.GetTransform().Position() + Vec3(0, headHeight, 0);
    float distance = glm::distance(head, eye) / zoom;
    if (distance >= fadeEnd) return;
    auto screen = camera->WorldToScreenPoint(head);
    if (!screen) return;
    float scale = std::clamp(fullSizeDistance / std::max(distance, 0.01f), smallestScale, 1.0f);
    float fade = std::clamp((fadeEnd - distance) / (fadeEnd - fadeStart), 0.0f, 1.0f);
    label->color.a = fade;
    SceneObject& object = label->Object();
    object.GetTransform().SetLocalScale({scale, scale, 1});
    // The label's bottom edge sits on the head's top.
    float height = label->fontSize * scale;
    Vec2 center = *screen - Vec2(0, height * 0.5f);
    if (SceneObject* parent = object.Parent()) {
      ScreenRect canvas = GetUI().RectOf(*parent);
      object.GetTransform().SetLocalPosition(Vec3(center - canvas.center, 0));
    }
    Vec2 half{(kDigitWidth * label->fontSize * static_cast<float>(label->text.size()) + kPadding) *
                  scale * 0.5f,
              height * 0.5f};
    placed_.push_back({label, distance, center - half, center + half});
  });
  std::sort(placed_.begin(), placed_.end(),
            [](const Placed& a, const Placed& b) { return a.distance < b.distance; });
  // Nearest first: a label that would cover a nearer one's is left out.
  size_t kept = 0;
  for (size_t i = 0; i < placed_.size(); ++i) {
    if (Overlaps(placed_[i], kept)) continue;
    placed_[i].label->enabled = true;
    placed_[kept++] = placed_[i];
  }
}

}  // namespace bf
