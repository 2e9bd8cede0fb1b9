#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "scenes/confetti_in_view.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

// Whatever the scene and wherever its camera looks, a win's confetti plays in the middle of the
// view, in front of the camera, with nothing solid in between.
TEST(ConfettiTest, AWinsConfettiPlaysInFrontOfTheViewInEveryChallenge) {
  for (const char* scene :
       {"RedLight", "CaseFind", "TugOfWar", "GlassBridge", "Marbles", "CandyCarving", "PushOff",
        "Sniper", "CandyPlatforms", "MultiplyRunner"}) {
    SCOPED_TRACE(scene);
    GameHarness h(test::OnlyLevel(scene));
    h.BootToFirstLevel();
    h.Tap(0.5f, 0.5f);
    h.Seconds(1.5);  // the challenge has begun and its camera has moved
    h.Game().EndGame(false);
    h.Frames(2);
    SceneObject* confetti = h.Find("Confetti", false);
    ASSERT_NE(confetti, nullptr);
    int playing = 0;
    for (SceneObject* burst : confetti->Children())
      playing += burst->Get<ParticleEffect>()->IsPlaying();
    EXPECT_EQ(playing, 3);

    Camera& camera = *Camera::Main(h.engine);
    Vec3 eye = camera.GetTransform().Position();
    Vec3 at = confetti->GetTransform().Position();
    std::optional<Vec2> onScreen = camera.WorldToScreenPoint(at);
    ASSERT_TRUE(onScreen);
    EXPECT_NEAR(onScreen->x, kScreenWidth / 2, 1);
    EXPECT_NEAR(onScreen->y, kScreenHeight / 2, 1);
    float distance = confetti->Get<ConfettiInView>()->distance;
    EXPECT_NEAR(glm::distance(eye, at), distance, 1e-3f);
    EXPECT_FALSE(h.engine.GetPhysics().Raycast(eye, at - eye, distance)) << "hidden behind it";
  }
}

}  // namespace
}  // namespace bf
