#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace bf {

// The size of a UI element in canvas units. Its centre is its object's local position
// (x right, y down, canvas units) from the centre of the parent element; the object's scale
// scales it and everything below it.
class UIRect : public Component {
  BF_COMPONENT(UIRect, Component)
  UIRect() = default;
  explicit UIRect(Vec2 s) : size(s) {}
  Vec2 size{100, 100};
};

// An element's rectangle on screen, after the scales of its parents.
struct ScreenRect {
  Vec2 center{0, 0};
  Vec2 size{0, 0};
  bool Contains(const Vec2& p) const {
    return p.x >= center.x - size.x * 0.5f && p.x <= center.x + size.x * 0.5f &&
           p.y >= center.y - size.y * 0.5f && p.y <= center.y + size.y * 0.5f;
  }
  Vec2 Min() const { return center - size * 0.5f; }
  Vec2 Max() const { return center + size * 0.5f; }
  // Whether the two share some area (touching edges do not).
  bool Overlaps(const ScreenRect& other) const {
    return Min().x < other.Max().x && other.Min().x < Max().x && Min().y < other.Max().y &&
           other.Min().y < Max().y;
  }
};

}  // namespace bf
