/*
 * Drives a floating joystick with simulated fingers on a 1080 by 1920 canvas and checks what it
 * reports and where its look is drawn. The fixture builds the scene; a test then gives presses,
 * moves and releases to engine.Input() and calls Frames so that the stick can react. Results are
 * read from the stick, from the rectangles of the ring and knob, and from a second behaviour that
 * samples the direction ahead of the stick.
 */
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/input/input_state.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

constexpr float kRadius = 100;

// Reads the stick in its own OnFrame; made before the stick, so it runs first.
class StickReader : public Behaviour {
  BF_COMPONENT(StickReader, Behaviour)
  Ref<FloatingJoystick> stick;
  std::vector<Vec2> seen;
  void OnFrame() override { seen.push_back(stick->Direction()); }
};

// A canvas whose lower third brings the stick up, with a button in that third.
class FloatingJoystickTest : public test::EngineTest {
 protected:
  FloatingJoystickTest() {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<UIRect>(Vec2(1080, 1920));
    reader = &engine.CreateObject("Reader").Add<StickReader>();

    // Scaled and moved, so the look is placed through its parent's frame.
    SceneObject& holder = engine.CreateObject("Holder", &canvas);
    holder.GetTransform().SetLocalPosition({100, -50, 0});
    holder.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    holder.Add<UIRect>(Vec2(1080, 1920));
    stick = &holder.Add<FloatingJoystick>();
    // Centre and size: y runs from 1600 - 320 = 1280 down to 1920, across the full width.
    stick->region = {{540, 1600}, {1080, 640}};
    stick->radius = kRadius;
    stick->ring = Ref<SceneObject>(Element(holder, "Ring", 200));
    stick->knob = Ref<SceneObject>(Element(holder, "Knob", 80));
    // Set before any frame runs, since the reader's OnFrame follows this reference every time.
    reader->stick = Ref<FloatingJoystick>(stick);

    SceneObject& button = Element(canvas, "Button", 120);
    button.SetActive(true);
    // Offsets count from the canvas centre (540, 960): 540 + 360 = 900 and 960 + 740 = 1700,
    // inside the region.
    button.GetTransform().SetLocalPosition({360, 740, 0});  // screen (900, 1700)
    button.Add<Button>();
    Frames(1);
  }

  SceneObject& Element(SceneObject& parent, const char* name, float size) {
    SceneObject& o = engine.CreateObject(name, &parent, false);
    o.Add<UIRect>(Vec2(size, size));
    // Ring and knob take no raycasts, so the look drawn under the finger does not count as a
    // control there.
    o.Add<Image>().raycastTarget = std::string(name) == "Button";
    return o;
  }
  // Passing true lets the search find the ring and knob while they are inactive, as they are
  // before a press.
  Vec2 CentreOf(const char* name) {
    return engine.UI().RectOf(*engine.FindObjectByName(name, true)).center;
  }
  bool Shown(const char* name) const {
    return engine.FindObjectByName(name, true)->ActiveInHierarchy();
  }
  void ExpectAt(Vec2 expected, Vec2 actual, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  }

  FloatingJoystick* stick;
  StickReader* reader;
};

TEST_F(FloatingJoystickTest, ComesUpUnderTheFingerAndTheKnobFollowsItWithinTheRadius) {
  const Vec2 landing{300, 1500};
  engine.Input().Press(0, landing);
  Frames(1);
  ASSERT_TRUE(stick->IsHeld());
  EXPECT_TRUE(Shown("Ring"));
  ExpectAt(landing, CentreOf("Ring"), "ring");
  ExpectAt(landing, CentreOf("Knob"), "knob");
  ExpectAt({0, 0}, stick->Direction(), "a finger that has not moved");

  struct Move {
    Vec2 finger, knob, direction;
  };
  // Direction is the offset from the landing over the radius, with y flipped. The fourth finger is
  // (300, 400) away, 500 long, so it is cut to 100: the knob sits at (300 + 60, 1500 + 80) and the
  // direction is (0.6, -0.8).
  for (Move m : {Move{{400, 1500}, {400, 1500}, {1, 0}},     // right, a full push
                 Move{{300, 1450}, {300, 1450}, {0, 0.5f}},  // half way up (screen y is down)
                 Move{{270, 1540}, {270, 1540}, {-0.3f, -0.4f}},
                 Move{{600, 1900}, {360, 1580}, {0.6f, -0.8f}},  // far out: held at the rim
                 Move{{-500, 1500}, {200, 1500}, {-1, 0}}}) {
    engine.Input().Move(0, m.finger);
    Frames(1);
    ExpectAt(m.knob, CentreOf("Knob"), "knob");
    ExpectAt(landing, CentreOf("Ring"), "the ring stays where the finger landed");
    EXPECT_NEAR(stick->Horizontal(), m.direction.x, 1e-5);
    EXPECT_NEAR(stick->Vertical(), m.direction.y, 1e-5);
    ExpectAt(m.direction, stick->Direction(), "direction");
    // The reader runs ahead of the stick's own OnFrame, so a direction worked out only there would
    // reach it one frame late.
    ExpectAt(m.direction, reader->seen.back(), "read earlier in the same frame");
  }

  engine.Input().Release(0, {-500, 1500});
  Frames(1);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_FALSE(Shown("Ring"));
  EXPECT_FALSE(Shown("Knob"));
  ExpectAt({0, 0}, stick->Direction(), "released");
  ExpectAt({0, 0}, reader->seen.back(), "released, read earlier in the same frame");
}

TEST_F(FloatingJoystickTest, OnlyAPressThatBeginsInTheRegionAwayFromControlsStartsIt) {
  // On a control inside the region, outside the region, and a finger that slides in.
  for (Vec2 at : {Vec2{900, 1700}, Vec2{540, 900}}) {
    engine.Input().Press(0, at);
    Frames(1);
    // This is the centre of the region, so only the place where the press began can keep the stick
    // from starting.
    engine.Input().Move(0, {540, 1600});
    Frames(1);
    EXPECT_FALSE(stick->IsHeld()) << at.x << ", " << at.y;
    EXPECT_FALSE(Shown("Ring"));
    ExpectAt({0, 0}, stick->Direction(), "not started");
    engine.Input().Release(0, {540, 1600});
    Frames(1);
  }
}

TEST_F(FloatingJoystickTest, FollowsItsOwnFingerAndLetsGoWhenHidden) {
  engine.Input().Press(2, {300, 1500});
  Frames(1);
  ASSERT_EQ(stick->HeldFinger(), 2) << "a touch screen's finger drives it like the mouse";
  // Another finger landing in the region neither moves nor takes the stick.
  engine.Input().Press(3, {800, 1400});
  engine.Input().Move(2, {350, 1500});
  Frames(1);
  EXPECT_EQ(stick->HeldFinger(), 2);
  ExpectAt({300, 1500}, CentreOf("Ring"), "ring");
  ExpectAt({0.5f, 0}, stick->Direction(), "finger 2's push");
  engine.Input().Release(2, {350, 1500});
  Frames(1);
  EXPECT_FALSE(stick->IsHeld()) << "the other finger began before the stick was free";

  // Finger 3 has not been lifted, so this also shows a new press being taken while an older finger
  // rests in the region.
  engine.Input().Press(2, {300, 1500});
  Frames(1);
  engine.Input().Move(2, {400, 1500});
  Frames(1);
  ASSERT_EQ(stick->Horizontal(), 1);
  // Finger 2 stays down while the stick is hidden and shown again, so the last check would fail if
  // the stick resumed an old touch.
  stick->Object().SetActive(false);
  Frames(1);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Horizontal(), 0) << "a hidden stick reads 0";
  stick->Object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(stick->IsHeld()) << "the finger must land again";
}

}  // namespace
}  // namespace bf
