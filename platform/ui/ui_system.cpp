/*
 * Lays out, orders and hit-tests the UI, and turns presses and releases into clicks. Positions and
 * scales are worked out afresh by walking from the canvas to the element. DrawList and HitTest
 * each rebuild the draw list, so they see the current tree, and both reuse the same vector. Latch
 * comes before the pointer questions of a frame, and ProcessPointer carries the pressed button
 * from one frame to the next.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace bf {

namespace {
// The chain from the canvas (exclusive) down to the object (inclusive), root first.
template <class Fn>
void WalkFromCanvas(const SceneObject& object, Fn&& fn) {
  const SceneObject* chain[64];
  int n = 0;
  for (const SceneObject* o = &object; o && n < 64; o = o->Parent()) {
    if (o->Get<Canvas>()) break;
    chain[n++] = o;
  }
  // The chain was gathered from the object upwards, so it is read backwards to start at the root.
  for (int i = n - 1; i >= 0; --i)
    fn(*chain[i]);
}
}  // namespace

Vec2 UISystem::ScaleOf(const SceneObject& object) const {
  Vec2 scale(1, 1);
  WalkFromCanvas(object,
                 [&](const SceneObject& o) { scale *= Vec2(o.GetTransform().LocalScale()); });
  return scale;
}

ScreenRect UISystem::RectOf(const SceneObject& object) const {
  Vec2 center(kScreenWidth * 0.5f, kScreenHeight * 0.5f);
  Vec2 scale(1, 1);
  WalkFromCanvas(object, [&](const SceneObject& o) {
    // The object's own scale must not move its own centre, so the position is added first: under a
    // parent at scale 2, a local x of 30 adds 60.
    center += Vec2(o.GetTransform().LocalPosition()) * scale;
    scale *= Vec2(o.GetTransform().LocalScale());
  });
  ScreenRect r;
  r.center = center;
  // A mirroring negative scale must still give a positive size, or Contains would match nothing.
  // Without a UIRect the size stays zero.
  if (auto* rect = object.Get<UIRect>()) r.size = rect->size * glm::abs(scale);
  return r;
}

void UISystem::Collect(SceneObject& object) const {
  if (!object.ActiveInHierarchy()) return;
  for (auto& c : object.Components())
    if (auto* g = c->As<Graphic>(); g && g->enabled) drawList_.push_back(g);
  // An enabled nested canvas gets its own pass in RebuildDrawList; descending into it here would
  // list its graphics twice.
  for (auto* child : object.Children())
    if (!child->Get<Canvas>()) Collect(*child);
}

void UISystem::RebuildDrawList() const {
  canvases_.clear();
  engine_.ForEachByType<Canvas>([&](Canvas& c) {
    if (c.enabled) canvases_.push_back(&c);
  });
  // Insertion sort keeps creation order among equal sort orders and never allocates.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  drawList_.clear();
  for (Canvas* c : canvases_)
    Collect(c->Object());
}

const std::vector<Graphic*>& UISystem::DrawList() const {
  RebuildDrawList();
  return drawList_;
}

Graphic* UISystem::HitTest(const Vec2& screen) const {
  RebuildDrawList();
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    Vec2 scale = ScaleOf(g->Object());
    // Contains includes the edges, so a rectangle flattened to zero size could still be hit along
    // its line or point.
    if (scale.x == 0 || scale.y == 0) continue;
    if (RectOf(g->Object()).Contains(screen)) return g;
  }
  return nullptr;
}

Button* UISystem::ControlOf(Graphic* hit) {
  if (!hit) return nullptr;
  for (SceneObject* o = &hit->Object(); o; o = o->Parent()) {
    // A disabled Button is passed over and the search goes on upwards; the canvas object itself is
    // checked before the walk stops.
    if (auto* b = o->Get<Button>(); b && b->enabled) return b;
    if (o->Get<Canvas>()) break;
  }
  return nullptr;
}

bool UISystem::IsPointerOverControl() const {
  if (!overKnown_) {
    over_ = HitTest(pointer_) != nullptr;
    overKnown_ = true;
  }
  return over_;
}

bool UISystem::IsPointerOverControl(int fingerId) const {
  if (!input_) return false;
  for (const Touch& t : input_->Touches())
    if (t.fingerId == fingerId) return HitTest(t.position) != nullptr;
  return false;
}

Button* UISystem::SelectedControl() const {
  return selected_.Get();
}

void UISystem::Latch(const InputState& input) {
  // The address is kept, not a copy, so the input must outlive later finger questions.
  input_ = &input;
  pointer_ = input.PointerPosition();
  overKnown_ = false;
}

void UISystem::ProcessPointer(const InputState& input) {
  if (input.GetPointerDown()) {
    Button* button = ControlOf(HitTest(input.PointerPosition()));
    if (button && button->interactable) {
      pressed_ = Ref<Button>(button);
      button->pressed_ = true;
      selected_ = Ref<Button>(button);
    } else {
      selected_.Reset();
    }
  }
  if (input.GetPointerUp()) {
    Button* button = pressed_.Get();
    // Forgotten before any early return, so a release elsewhere cannot leave a click for a later
    // release.
    pressed_.Reset();
    if (!button) return;
    button->pressed_ = false;
    if (ControlOf(HitTest(input.PointerPosition())) != button || !button->interactable) return;
    // A listener of clicked may destroy the button, so it is checked again before onClick runs.
    Ref<Button> alive(button);
    clicked.Invoke(*button);
    if (alive) button->onClick.Invoke();
  }
}

}  // namespace bf
