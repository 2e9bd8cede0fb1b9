#include "scenes/hud_widgets.h"

#include <string>

#include "platform/ui/floating_joystick.h"
#include "platform/ui/image.h"
#include "scenes/ui_kit.h"
#include "ui/force_bar.h"
#include "ui/force_bar_zone.h"
#include "ui/radial_bar.h"

namespace bf::parts {

namespace {

constexpr Color kGoodZone{0.3f, 0.88f, 0.4f, 1};
constexpr Color kRim{1, 1, 1, 0.85f};
constexpr float kDialRadius = 250;
// The dial reaches a little past the ends of the sweep.
constexpr float kDialDegrees = 2 * ForceBar::kEndAngle + 2 * 8;
constexpr float kKnobDiameter = 150;

// A disc that lets the pointer through.
Image& Disc(Engine& e, SceneObject& parent, std::string name, Vec2 position, float diameter,
            Color color) {
  Image& disc = kit::Panel(e, parent, std::move(name), position, {diameter, diameter}, color,
                           /*catchesPointer=*/false);
  disc.cornerRadius = diameter * 0.5f;
  return disc;
}

// A radial fill from `startDegrees` (clockwise from straight up) over `degrees`.
void FillArc(Image& image, float startDegrees, float degrees) {
  image.filled = true;
  image.fillMethod = FillMethod::Radial360;
  image.fillAmount = degrees / 360.0f;
  // The fill starts at the top; turning the image by z moves that start to -z.
  image.GetTransform().SetLocalEulerAngles(Vec3(0, 0, -startDegrees));
}

}  // namespace

ForceBar& ForceBarGauge(Engine& e, SceneObject& parent, Vec2 goodZRotation) {
  SceneObject& root = kit::Group(e, parent, "ForceBar", {0, -300}, {2 * kDialRadius, kDialRadius});
  FillArc(Disc(e, root, "ForceBarRim", {0, 0}, 2 * kDialRadius + 16, kRim), -kDialDegrees / 2,
          kDialDegrees);
  FillArc(Disc(e, root, "ForceBarDial", {0, 0}, 2 * kDialRadius, kit::kPanel), -kDialDegrees / 2,
          kDialDegrees);
  Image& zone = Disc(e, root, "ForceBarZone", {0, 0}, 2 * kDialRadius - 24, kGoodZone);
  FillArc(zone, 0, 0);
  // The inner face covers the zone's point, so the zone reads as a band along the rim.
  FillArc(Disc(e, root, "ForceBarInner", {0, 0}, kDialRadius * 0.8f, kit::kPanel),
          -kDialDegrees / 2, kDialDegrees);

  SceneObject& arrow = kit::Group(e, root, "ForceBarArrow", {0, 0}, {10, 10});
  arrow.GetTransform().SetLocalEulerAngles({0, 0, ForceBar::kEndAngle});
  float length = kDialRadius - 18;
  kit::Panel(e, arrow, "ForceBarNeedle", {0, -length * 0.5f}, {22, length}, kit::kWhite, false)
      .cornerRadius = 11;
  Disc(e, root, "ForceBarHub", {0, 0}, 64, kit::kGold);
  kit::Text(e, root, "ForceBarHint", "Tap in the green!", {0, 80}, {700, 80}, 52, kit::kWhite);

  ForceBar& bar = root.Add<ForceBar>();
  bar.goodZRotation = goodZRotation;
  bar._arrow = Ref<SceneObject>(arrow);
  ForceBarZone& view = root.Add<ForceBarZone>();
  view._forceBar = Ref<ForceBar>(bar);
  view._zone = Ref<Image>(zone);
  root.SetActive(false);
  return bar;
}

RadialBar& RadialTimer(Engine& e, SceneObject& parent) {
  SceneObject& root = kit::Group(e, parent, "RadialBar", {380, -580}, {200, 200});
  SceneObject& visual = kit::Group(e, root, "RadialBarVisual", {0, 0}, {200, 200});
  Disc(e, visual, "RadialBarRim", {0, 0}, 216, kRim);
  Disc(e, visual, "RadialBarBack", {0, 0}, 200, kit::kPanel);
  Image& fill = Disc(e, visual, "RadialBarFill", {0, 0}, 176, RadialBar::kGreen);
  FillArc(fill, 0, 0);
  Disc(e, visual, "RadialBarCenter", {0, 0}, 104, kit::kPanel);
  visual.SetActive(false);

  RadialBar& bar = root.Add<RadialBar>();
  bar._fillImage = Ref<Image>(fill);
  bar._child = Ref<SceneObject>(visual);
  return bar;
}

FloatingJoystick& Joystick(Engine& e, SceneObject& parent, ScreenRect region) {
  SceneObject& root = kit::Group(e, parent, "Joystick", {0, 0});
  FloatingJoystick& stick = root.Add<FloatingJoystick>();
  stick.region = region;
  // The ring holds the knob even at a full push.
  Image& ring = Disc(e, root, "JoystickRing", {0, 0}, 2 * stick.radius + kKnobDiameter + 20,
                     Color{1, 1, 1, 0.22f});
  Image& knob = Disc(e, root, "JoystickKnob", {0, 0}, kKnobDiameter, Color{1, 1, 1, 0.85f});
  ring.Object().SetActive(false);
  knob.Object().SetActive(false);
  stick.ring = Ref<SceneObject>(ring.Object());
  stick.knob = Ref<SceneObject>(knob.Object());
  return stick;
}

}  // namespace bf::parts
