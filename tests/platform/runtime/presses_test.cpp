#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class PressCounter : public Behaviour {
  BF_COMPONENT(PressCounter, Behaviour)
  int presses = 0;
  int releases = 0;
  void OnPress() override { ++presses; }
  void OnRelease() override { ++releases; }
};

// A camera at the origin looking down +z at a cube 10 units away, and a canvas with a button
// in the middle of the screen, straight in front of the cube.
class Presses : public test::EngineTest {
 protected:
  Presses() {
    engine.CreateObject("camera").Add<Camera>();
    SceneObject& cube = engine.CreateObject("cube");
    cube.GetTransform().SetPosition({0, 0, 10});
    cube.Add<BoxCollider>(Vec3(2, 2, 2));
    counter = &cube.Add<PressCounter>();
    SceneObject& canvas = engine.CreateObject("canvas");
    canvas.Add<Canvas>();
    button = &engine.CreateObject("button", &canvas);
    button->Add<UIRect>(Vec2(200, 100));
    button->Add<Image>();
    Button& b = button->Add<Button>();
    b.onClick.Subscribe([this] { ++clicks; });
    button->SetActive(false);
    Frames(1);
  }
  void Tap(Vec2 p) {
    engine.Input().Press(0, p);
    engine.Input().Release(0, p);  // spread over two frames by the latch
    Frames(2);
  }
  const Vec2 kCentre{540, 960};
  PressCounter* counter = nullptr;
  SceneObject* button = nullptr;
  int clicks = 0;
};

TEST_F(Presses, APressOnAnObjectAndItsReleaseElsewhere) {
  engine.Input().Press(0, kCentre);
  Frames(1);
  EXPECT_EQ(counter->presses, 1);
  EXPECT_EQ(counter->releases, 0);
  engine.Input().Move(0, {10, 10});
  engine.Input().Release(0, {10, 10});
  Frames(1);
  EXPECT_EQ(counter->releases, 1) << "the release goes to the pressed object wherever it is";
  Tap({10, 10});
  EXPECT_EQ(counter->presses, 1) << "a ray that misses presses nothing";
}

TEST_F(Presses, APressOverAButtonNeverReachesTheObjectBehindIt) {
  button->SetActive(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->presses, 0);
}

TEST_F(Presses, ClicksNeedPressAndReleaseOnTheSameInteractableButton) {
  button->SetActive(true);
  engine.Input().Press(0, kCentre);
  Frames(1);
  engine.Input().Release(0, {10, 10});
  Frames(1);
  EXPECT_EQ(clicks, 0) << "released elsewhere";
  button->Get<Button>()->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 0) << "not interactable";
  EXPECT_EQ(counter->presses, 0) << "a disabled button still blocks the press";
  button->Get<Button>()->interactable = true;
  button->GetTransform().SetLocalScale({0, 0, 0});
  Tap(kCentre);
  EXPECT_EQ(clicks, 0) << "a button at scale 0 cannot be hit";
  EXPECT_EQ(counter->presses, 1);
}

TEST_F(Presses, TriggersAndDisabledCollidersAreIgnoredByTheRay) {
  auto* box = engine.FindObjectByName("cube")->Get<BoxCollider>();
  box->isTrigger = true;
  Tap(kCentre);
  box->isTrigger = false;
  box->enabled = false;
  Tap(kCentre);
  EXPECT_EQ(counter->presses, 0);
  box->enabled = true;
  Tap(kCentre);
  EXPECT_EQ(counter->presses, 1);
}

TEST_F(Presses, ThePointerOverControlTestSeesTouchesByFingerId) {
  button->SetActive(true);
  engine.Input().Press(0, {10, 10});
  engine.Input().Press(1, kCentre);
  Frames(1);
  EXPECT_FALSE(engine.UI().IsPointerOverControl());
  EXPECT_FALSE(engine.UI().IsPointerOverControl(0));
  EXPECT_TRUE(engine.UI().IsPointerOverControl(1));
  ASSERT_EQ(engine.Input().TouchCount(), 2);
  EXPECT_EQ(engine.Input().GetTouch(1).phase, TouchPhase::Began);
}

// What the game's behaviours see of the primary pointer, frame by frame.
class PointerWatcher : public Behaviour {
  BF_COMPONENT(PointerWatcher, Behaviour)
  int downs = 0, ups = 0, heldFrames = 0, touches = 0;
  void OnFrame() override {
    const InputState& input = GetInput();
    downs += input.GetPointerDown();
    ups += input.GetPointerUp();
    heldFrames += input.GetPointer();
    touches += input.TouchCount();
  }
};

// A full-screen cover (the ad overlay) takes the fingers: the button on it is clicked, the game
// under it sees nothing of that press, not even its release after the cover has gone.
TEST_F(Presses, UnderACoverOnlyTheUIGetsTheFingersUntilTheyAreLifted) {
  PointerWatcher& watcher = engine.CreateObject("watcher").Add<PointerWatcher>();
  button->SetActive(true);
  button->Get<Button>()->onClick.Subscribe([this] { engine.Input().SetCovered(Cover::Ad, false); });
  engine.Input().SetCovered(Cover::Ad, true);
  engine.Input().Press(0, kCentre);
  Frames(3);
  engine.Input().Release(0, kCentre);
  Frames(1);
  EXPECT_EQ(clicks, 1) << "the cover's own button works";
  EXPECT_FALSE(engine.Input().IsCovered());
  EXPECT_EQ(watcher.downs + watcher.ups + watcher.heldFrames + watcher.touches, 0);
  EXPECT_EQ(counter->presses + counter->releases, 0);

  // Once lifted, the next press is the game's again.
  button->SetActive(false);
  Tap(kCentre);
  EXPECT_EQ(watcher.downs, 1);
  EXPECT_EQ(watcher.ups, 1);
  EXPECT_EQ(counter->presses, 1);
}

// A cover takes the game's fingers from under it: the game gets the lift of every finger it saw
// down (the pressed object its release), and a finger held through the cover is no press once
// the cover has gone, until it is lifted and pressed again.
TEST_F(Presses, ACoverReleasesTheFingersTheGameHeldAndKeepsThemUntilLifted) {
  PointerWatcher& watcher = engine.CreateObject("watcher").Add<PointerWatcher>();
  engine.Input().Press(0, kCentre);
  engine.Input().Press(1, {100, 100});
  Frames(2);
  ASSERT_EQ(counter->presses, 1);
  ASSERT_EQ(watcher.heldFrames, 2);
  std::vector<TouchPhase> phases;
  engine.Input().SetCovered(Cover::Ad, true);
  Frames(1);
  for (const Touch& t : engine.Input().Touches())
    phases.push_back(t.phase);
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Ended}));
  EXPECT_EQ(watcher.ups, 1);
  EXPECT_EQ(counter->releases, 1) << "the press on the object ends with the cover";

  Frames(3);
  engine.Input().SetCovered(Cover::Ad, false);
  Frames(3);
  engine.Input().Release(0, kCentre);
  engine.Input().Release(1, {100, 100});
  Frames(2);
  EXPECT_EQ(watcher.downs, 1);
  EXPECT_EQ(watcher.ups, 1) << "no second lift";
  EXPECT_EQ(watcher.heldFrames, 2);
  EXPECT_EQ(watcher.touches, 6) << "two fingers for two frames, then their lift";
  EXPECT_EQ(counter->presses + counter->releases, 2);

  Tap(kCentre);
  EXPECT_EQ(watcher.downs, 2);
  EXPECT_EQ(counter->presses, 2);
}

// Covers add up: the game stays covered until the last of them has gone.
TEST(InputLatch, TheGameIsCoveredWhileAnyCoverIsUp) {
  InputState input;
  input.SetCovered(Cover::Ad, true);
  input.SetCovered(Cover::Social, true);
  input.SetCovered(Cover::Ad, false);
  EXPECT_TRUE(input.IsCovered());
  input.SetCovered(Cover::Social, false);
  EXPECT_FALSE(input.IsCovered());
}

TEST(InputLatch, AFingerChangesOncePerFrameAndAxesFollowThePointer) {
  InputState input;
  input.Press(0, {100, 100});
  input.Release(0, {100, 100});
  input.Latch();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointer());
  EXPECT_FALSE(input.GetPointerUp());
  input.Latch();
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointer());
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.Latch();
  EXPECT_EQ(input.TouchCount(), 0);

  input.Press(0, {100, 100});
  input.Latch();
  input.Move(0, {120, 90});
  input.Latch();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 20 * InputState::kAxisScale);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 10 * InputState::kAxisScale) << "screen y is down";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  input.Latch();
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
}  // namespace bf
