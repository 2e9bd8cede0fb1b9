#include <vector>

#include "minigames/shared/ai_controller.h"
#include "minigames/sniper/camera_manager.h"
#include "minigames/sniper/sniper_post.h"
#include "platform/render/camera.h"
#include "tests/minigames/shared/course_fixture.h"

namespace bf {
namespace {

using test::Contestant;
using test::GameHarness;
using test::GameWith;
using test::StartRedLight;

std::vector<AIController*> Runners(const GameHarness& h) {
  std::vector<AIController*> all;
  h.engine.FindAllByType(all);
  return all;
}

void MoveAll(const GameHarness& h, float dz) {
  for (AIController* runner : Runners(h)) {
    Transform& t = runner->GetTransform();
    t.SetPosition(t.Position() + Vec3(0, 0, dz));
  }
}

// The post comes up the course behind the runners, so the scope sees them near; it keeps the
// rearmost in view, never backs away, and the shot still goes where the sights rest.
TEST(SniperPostTest, ThePostFollowsTheRunnersKeepsTheRearmostInViewAndNeverBacks) {
  GameHarness h(GameWith("Sniper"));
  StartRedLight(h);
  Camera& camera = *Camera::Main(h.engine);
  auto& post = *camera.Object().Get<SniperPost>();
  const float start = camera.GetTransform().Position().z;

  MoveAll(h, 20);
  h.Seconds(4);
  float mean = 0;
  for (AIController* runner : Runners(h))
    mean += runner->GetTransform().Position().z / static_cast<float>(Runners(h).size());
  EXPECT_GT(camera.GetTransform().Position().z, start + 15);
  EXPECT_NEAR(camera.GetTransform().Position().z, mean - post.behind, 1.5f);

  // One lags behind while the others run on: the post waits for it, its feet on screen.
  AIController& laggard = *Contestant(h, 1).Get<AIController>();
  const Vec3 lagging = laggard.GetTransform().Position();
  MoveAll(h, 15);
  laggard.GetTransform().SetPosition(lagging);
  h.Seconds(4);
  EXPECT_LT(camera.GetTransform().Position().z,
            laggard.GetTransform().Position().z - post.nearest + 0.01f);
  for (AIController* runner : Runners(h)) {
    auto feet = camera.WorldToScreenPoint(runner->GetTransform().Position());
    ASSERT_TRUE(feet.has_value());
    EXPECT_LT(feet->y, kScreenHeight) << runner->Object().Name() << " under the view";
  }
  // Aimed from the post where it now stands, a tap kills the runner in the sights.
  AIController& aimed = *Contestant(h, 6).Get<AIController>();
  CameraManager& scope = *camera.Object().Get<CameraManager>();
  Vec3 chest = aimed.GetTransform().Position() + Vec3(0, 1, 0);
  Vec3 d = glm::normalize(chest - scope.GetTransform().Position());
  scope.GetTransform().SetEulerAngles(
      {glm::degrees(std::asin(-d.y)), glm::degrees(std::atan2(d.x, d.z)), 0});
  h.Tap(0.5f, 0.5f);
  EXPECT_TRUE(aimed.IsDead());

  // Were they all back at the start, it would not back away.
  const float reached = camera.GetTransform().Position().z;
  MoveAll(h, -30);
  h.Seconds(2);
  EXPECT_GE(camera.GetTransform().Position().z, reached - 0.01f);
}

}  // namespace
}  // namespace bf
