#pragma once

#include "platform/core/engine.h"
#include "platform/ui/ui_rect.h"

namespace bf {

class FloatingJoystick;
class ForceBar;
class RadialBar;

// The timing bars and the stick that challenge scenes put on their HUD. Each goes under a
// UI parent the scene gives, usually the HUD root ("GameUI"), so it hides with the HUD.
namespace parts {

// The force bar ("ForceBar", hidden until the mini-game shows it): a dial from -60 to +60
// degrees above the middle of the screen, out of the thumb's way, with the arrow
// ("ForceBarArrow", resting at +60 so that every sweep crosses the whole dial) and the good
// zone drawn where a stop in the sweep under way succeeds.
ForceBar& ForceBarGauge(Engine& engine, SceneObject& parent, Vec2 goodZRotation);

// The radial hold timer ("RadialBar") in the top right corner; its visible part
// ("RadialBarVisual") shows only while it runs.
RadialBar& RadialTimer(Engine& engine, SceneObject& parent);

// The floating stick ("Joystick"): a press in `region` (screen canvas units) brings up its ring
// ("JoystickRing") and knob ("JoystickKnob").
FloatingJoystick& Joystick(Engine& engine, SceneObject& parent, ScreenRect region);

}  // namespace parts
}  // namespace bf
