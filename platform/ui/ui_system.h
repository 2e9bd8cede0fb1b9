#pragma once

#include <optional>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_rect.h"

namespace bf {

class Button;
class Canvas;
class Engine;
class Graphic;
class InputState;
class SceneObject;

// Canvases, hit testing and clicks.
class UISystem {
 public:
  explicit UISystem(Engine& engine) : engine_(engine) {}

  // The element's rectangle on screen: centres add up the local positions (scaled by the
  // parents' scales) from the canvas centre; sizes are scaled by every scale on the way.
  ScreenRect RectOf(const SceneObject& object) const;
  // The product of the x and y scales from the canvas down to the object.
  Vec2 ScaleOf(const SceneObject& object) const;

  // Every shown graphic in draw order: canvases by sort order (ties by creation), then
  // depth first in child order, a parent before its children. Later is on top.
  const std::vector<Graphic*>& DrawList() const;
  // The topmost raycast target under a screen point, if any.
  Graphic* HitTest(const Vec2& screen) const;
  // The control a hit belongs to: the nearest enabled Button at or above the element.
  static Button* ControlOf(Graphic* hit);

  // True when the topmost hittable element under the primary pointer is a control or a
  // blocking panel. Worked out at the first question of each frame.
  bool IsPointerOverControl() const;
  // The same test for a finger's touch.
  bool IsPointerOverControl(int fingerId) const;
  // The control that last received a press, if it still exists.
  Button* SelectedControl() const;

  // Frame step 2 (after input is latched): where the pointer is this frame.
  void Latch(const InputState& input);
  // Frame step 4: presses and releases on buttons; a release on the pressed button clicks.
  void ProcessPointer(const InputState& input);

  // Told of every click, before the button's own listeners.
  Event<Button&> clicked;

 private:
  void RebuildDrawList() const;
  void Collect(SceneObject& object) const;

  Engine& engine_;
  mutable std::vector<Graphic*> drawList_;
  mutable std::vector<Canvas*> canvases_;
  Vec2 pointer_{0, 0};
  mutable bool overKnown_ = false;
  mutable bool over_ = false;
  const InputState* input_ = nullptr;
  Ref<Button> pressed_;
  Ref<Button> selected_;
};

}  // namespace bf
