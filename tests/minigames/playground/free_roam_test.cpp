#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "minigames/playground/camera_movement.h"
#include "minigames/playground/player_control.h"
#include "platform/anim/animator.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/services/banner_strip.h"
#include "scenes/figure.h"
#include "tests/support/game_binary.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

// Where a finger lands to walk: the lower third of the screen, clear of its buttons.
constexpr Vec2 kStickAt{300, 1400};

float Signed(float degrees) {
  return degrees > 180 ? degrees - 360 : degrees;
}

// The real playground, its hint dismissed; the player's finger drives the stick or the view.
class FreeRoamTest : public ::testing::Test {
 protected:
  FreeRoamTest() {
    h.BootToFirstLevel();
    h.Click("playgroundButton");
    EXPECT_TRUE(h.RunUntil([&] { return h.InScene("Playground"); }, 2));
    h.Frames(2);
    h.Click("playgroundContinueButton");
    walker = h.engine.FindByType<PlayerControl>();
    view = h.engine.FindByType<CameraMovement>();
    camera = Camera::Main(h.engine);
  }
  void Press(Vec2 at) {
    h.engine.Input().Press(0, at);
    h.Frames(1);
  }
  void MoveTo(Vec2 at) {
    h.engine.Input().Move(0, at);
    h.Frames(1);
  }
  void Lift() {
    h.engine.Input().Release(0, {0, 0});
    h.Frames(1);
  }
  Vec3 WalkerAt() const { return walker->GetTransform().Position(); }
  Vec3 ViewAt() const { return view->GetTransform().Position(); }
  bool Running() const { return walker->Object().Get<Animator>()->GetBool("running"); }

  GameHarness h;
  PlayerControl* walker;
  CameraMovement* view;
  Camera* camera;
};

TEST(PlayerControlYawTest, TheStickFacesTheFigureAlongTheGroundWhateverTheCamera) {
  struct Case {
    Vec2 stick;
    float yaw;
  };
  for (Case c : {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{-1, 0}, -90}, Case{{0, -1}, -180},
                 Case{{0.5f, 0.5f}, 45}})
    EXPECT_NEAR(PlayerControl::YawOf(c.stick), c.yaw, 1e-4f) << c.stick.x << ", " << c.stick.y;
}

// A small and a full push the same way walk at the same 2 units a second, facing the push.
TEST_F(FreeRoamTest, AStickPushedOffBothAxesWalksAtTwoUnitsASecondWhateverTheReach) {
  for (float reach : {40.0f, 400.0f}) {
    SCOPED_TRACE(reach);
    Press(kStickAt);
    MoveTo(kStickAt + Vec2(reach, -reach));
    Vec3 from = WalkerAt();
    h.Seconds(1.0);
    Vec3 walked = WalkerAt() - from;
    EXPECT_NEAR(glm::length(Vec2(walked.x, walked.z)), 2.0f, 0.05f);
    EXPECT_NEAR(walked.x, walked.z, 0.05f) << "up and to the right";
    EXPECT_NEAR(Signed(walker->GetTransform().EulerAngles().y), 45, 0.01f);
    EXPECT_TRUE(Running());
    EXPECT_EQ(ViewAt(), Vec3(0, CameraMovement::kHeight, -6)) << "the walk did not pan";

    // Lifting the finger stops the figure and its run in the same frame.
    Lift();
    EXPECT_FALSE(walker->IsWalking);
    EXPECT_FALSE(Running());
    Vec3 stopped = WalkerAt();
    h.Seconds(0.5);
    EXPECT_EQ(WalkerAt(), stopped);
  }
}

// However long the walk, the figure stays where the view can be panned to show it whole, head
// and feet, above the banner.
TEST_F(FreeRoamTest, TheWalkerCannotLeaveWhatTheViewCanShow) {
  for (Vec2 push : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(1, 0.05f),
                    Vec2(-1, -0.05f), Vec2(0.05f, 1), Vec2(-0.05f, -1)}) {
    SCOPED_TRACE(std::to_string(push.x) + ", " + std::to_string(push.y));
    Press(kStickAt);
    MoveTo(kStickAt + Vec2(push.x, -push.y) * 200.0f);
    h.Seconds(40);
    Lift();
    // The view panned as near to the figure as it goes.
    Vec3 feet = WalkerAt();
    view->GetTransform().SetPosition(
        {std::clamp(feet.x, CameraMovement::kLimitsX.x, CameraMovement::kLimitsX.y),
         CameraMovement::kHeight,
         std::clamp(feet.z, CameraMovement::kLimitsZ.x, CameraMovement::kLimitsZ.y)});
    for (Vec3 point : {feet, parts::HeadOf(walker->Object())->GetTransform().Position()}) {
      std::optional<Vec2> seen = camera->WorldToScreenPoint(point);
      ASSERT_TRUE(seen.has_value());
      EXPECT_TRUE(seen->x >= 0 && seen->x <= kScreenWidth && seen->y >= 0 &&
                  seen->y <= kScreenHeight - kBannerHeight)
          << "at " << point.x << ", " << point.y << ", " << point.z << " seen at " << seen->x
          << ", " << seen->y;
    }
  }
}

TEST_F(FreeRoamTest, AStickAlongOneAxisRunsOnTheSpot) {
  Press(kStickAt);
  MoveTo(kStickAt + Vec2(0, -120));
  Vec3 from = WalkerAt();
  float yaw = walker->GetTransform().EulerAngles().y;
  h.Seconds(0.5);
  EXPECT_TRUE(walker->IsWalking);
  EXPECT_TRUE(Running());
  EXPECT_EQ(WalkerAt(), from);
  EXPECT_EQ(walker->GetTransform().EulerAngles().y, yaw);
}

// The ground point under the finger stays under it; the camera jumps to height 25 and stays
// over X -13..13, Z -23..5, each frame worked out from where the press began.
TEST_F(FreeRoamTest, ADragAboveTheStickPansTheViewWithinItsLimits) {
  // A drag reads the screen at the height the press began at, and puts the camera at 25.
  view->GetTransform().SetPosition({0, 18, -6});
  const Vec2 from{300, 400};
  Press(from);
  EXPECT_EQ(ViewAt().y, CameraMovement::kHeight) << "the first frame of the drag";
  MoveTo(from + Vec2(100, 0));
  // 100 canvas units of the 1080 across the view's width at depth 18.
  float width = 2 * 18 * std::tan(glm::radians(camera->fieldOfView / 2)) * camera->Aspect();
  EXPECT_NEAR(ViewAt().x, -width * 100 / 1080, 1e-3f);
  Lift();

  view->GetTransform().SetPosition({0, CameraMovement::kHeight, -6});
  Press(from);
  Vec3 ground = camera->ScreenToWorldPoint(from, CameraMovement::kHeight);
  MoveTo({500, 700});
  Vec2 under = *camera->WorldToScreenPoint(ground);
  EXPECT_NEAR(under.x, 500, 0.5f);
  EXPECT_NEAR(under.y, 700, 0.5f);

  MoveTo({1300, 1600});
  EXPECT_FLOAT_EQ(ViewAt().x, -13);
  EXPECT_FLOAT_EQ(ViewAt().z, 5);
  MoveTo({-1500, -1000});
  EXPECT_FLOAT_EQ(ViewAt().x, 13);
  EXPECT_FLOAT_EQ(ViewAt().z, -23);
  // Back over the start: free of the limits at once.
  MoveTo(from);
  EXPECT_NEAR(ViewAt().x, 0, 1e-3f);
  EXPECT_NEAR(ViewAt().z, -6, 1e-3f);
  Lift();
}

TEST_F(FreeRoamTest, PressesOnTheStickOrOnAButtonDoNotPan) {
  Vec3 start = ViewAt();
  for (Vec2 at : {kStickAt, h.engine.UI().RectOf(*h.Find("Bench")).center}) {
    Press(at);
    MoveTo(at + Vec2(-200, -300));
    EXPECT_EQ(ViewAt(), start) << at.x << ", " << at.y;
    Lift();
  }
}

}  // namespace
}  // namespace bf
