#pragma once

#include "platform/core/component.h"

namespace bf {

// The root of a UI tree. Canvases draw over the scene in sort order (higher on top): the
// scene's HUD below the persistent screens, pop-ups above them, the ad overlay on top.
// The canvas object's centre is the centre of the screen.
class Canvas : public Component {
  BF_COMPONENT(Canvas, Component)
  Canvas() = default;
  explicit Canvas(int order) : sortOrder(order) {}
  int sortOrder = 0;
};

namespace sort_order {
inline constexpr int kHud = 0;
inline constexpr int kScreens = 10;
// Hints point at the start menu's buttons, so they lie over the screens, but under the shop
// and the chest, which a player may open while a hint is still up.
inline constexpr int kTutorial = 15;
inline constexpr int kPopups = 20;
// The fade that softens a change of scene covers everything but an ad.
inline constexpr int kSceneFade = 50;
inline constexpr int kAdOverlay = 100;
}  // namespace sort_order

}  // namespace bf
