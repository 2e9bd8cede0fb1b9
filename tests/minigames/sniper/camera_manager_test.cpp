#include <cmath>
#include <string>
#include <vector>

#include "minigames/shared/ai_controller.h"
#include "minigames/sniper/camera_manager.h"
#include "services/ads_manager.h"
#include "tests/minigames/shared/course_fixture.h"

namespace bf {
namespace {

using test::Contestant;
using test::GameHarness;
using test::GameWith;
using test::StartRedLight;

CameraManager& Scope() {
  return *GameManager::Instance->GetEngine().FindByType<CameraManager>();
}

float View(const GameHarness& h) {
  return Camera::Main(h.engine)->fieldOfView;
}

// Turns the scope's camera to look at a world point.
void LookAt(CameraManager& scope, Vec3 point) {
  Vec3 d = glm::normalize(point - scope.GetTransform().Position());
  scope.GetTransform().SetEulerAngles(
      {glm::degrees(std::asin(-d.y)), glm::degrees(std::atan2(d.x, d.z)), 0});
}

void Press(GameHarness& h, Vec2 at) {
  h.engine.Input().Press(0, at);
  h.Frames(1);
}
void Release(GameHarness& h, Vec2 at) {
  h.engine.Input().Release(0, at);
  h.Frames(1);
}

// Frames until the view is `to`, at most 30.
int FramesUntilView(GameHarness& h, float to) {
  for (int n = 0; n < 30; ++n) {
    if (View(h) == to) return n;
    h.Frames(1);
  }
  return -1;
}

TEST(ScopeTest, APressZoomsInAndTheReleaseOutEachInAQuarterOfASecond) {
  GameHarness h(GameWith("Sniper"));
  StartRedLight(h);
  SceneObject& overlay = *Scope().scopeUI;
  EXPECT_EQ(View(h), CameraManager::kNormalView);
  Press(h, {540, 960});
  EXPECT_TRUE(overlay.ActiveInHierarchy());
  EXPECT_LT(View(h), CameraManager::kNormalView);
  int in = FramesUntilView(h, CameraManager::kScopeView) + 1;
  EXPECT_GE(in, 14);
  EXPECT_LE(in, 16) << "about a quarter of a second at 60 frames a second";
  Release(h, {540, 960});
  EXPECT_FALSE(overlay.ActiveInHierarchy());
  int out = FramesUntilView(h, CameraManager::kNormalView) + 1;
  EXPECT_GE(out, 14);
  EXPECT_LE(out, 16);
  h.Seconds(0.5);
  EXPECT_EQ(View(h), CameraManager::kNormalView);
}

TEST(ScopeTest, ADragTurnsTheScopeTwiceItsSpeedInDegreesPerAxisUnit) {
  GameHarness h(GameWith("Sniper"));
  StartRedLight(h);
  CameraManager& scope = Scope();
  Vec3 before = scope.GetTransform().EulerAngles();
  Press(h, {400, 1000});
  h.engine.Input().Move(0, {500, 960});  // 100 right, 40 up
  h.Frames(1);
  Vec3 after = scope.GetTransform().EulerAngles();
  float perUnit = 2 * scope.speed * InputState::kAxisScale;
  EXPECT_NEAR(after.y - before.y, 100 * perUnit, 1e-3);
  EXPECT_NEAR(after.x - before.x, 40 * perUnit, 1e-3) << "the pitch grows with Mouse Y";
  EXPECT_NEAR(after.z, before.z, 1e-3);
}

// A tap raises and lowers the scope and still fires: at a contestant in green, the shot kills
// it and loses the challenge; at the sky it changes nothing but the view.
TEST(ScopeTest, ATapFiresAtWhateverTheSightsRestOn) {
  for (bool aimed : {true, false}) {
    SCOPED_TRACE(aimed ? "at contestant 6" : "at the sky");
    GameHarness h(GameWith("Sniper"));
    StartRedLight(h);
    CameraManager& scope = Scope();
    SceneObject& target = Contestant(h, 6);
    Vec3 chest = target.GetTransform().Position() + Vec3(0, 1, 0);
    LookAt(scope, aimed ? chest : chest + Vec3(0, 30, 0));
    h.Tap(0.5f, 0.5f);
    EXPECT_EQ(target.Get<AIController>()->IsDead(), aimed);
    EXPECT_EQ(h.Logged("Game over 1"), aimed);
    h.Frames(1);
    EXPECT_EQ(h.Texts("end", "fail"),
              aimed ? std::vector<std::string>{"true"} : std::vector<std::string>{});
    EXPECT_FALSE(scope.scopeUI->ActiveInHierarchy());
  }
}

// The tap on the start menu starts the challenge; it neither raises the scope nor fires, even
// held on and let go after the challenge has begun. The next press does.
TEST(ScopeTest, TheTapThatStartsTheChallengeIsNoShot) {
  GameHarness h(GameWith("Sniper"));
  h.BootToFirstLevel();
  SceneObject& scope = *h.Find("scopeUI");
  const Vec2 centre{kScreenWidth / 2, kScreenHeight / 2};
  h.engine.Input().Press(0, centre);
  h.Frames(1);
  ASSERT_TRUE(h.Game().IsCurrentGameStarted);
  h.Seconds(1);
  EXPECT_FALSE(scope.ActiveSelf()) << "held past the start";
  h.engine.Input().Release(0, centre);
  h.Frames(30);
  EXPECT_FALSE(scope.ActiveSelf());
  EXPECT_EQ(Camera::Main(h.engine)->fieldOfView, CameraManager::kNormalView);

  h.engine.Input().Press(0, centre);
  h.Frames(1);
  EXPECT_TRUE(scope.ActiveSelf()) << "a press in play raises the scope";
}

// A cover over the game (a full-screen ad, the social SDK's screens) takes the held press from
// the scope: it lowers without a shot (the player never let go), and the finger still down once
// the cover has gone raises nothing until it is pressed again.
TEST(ScopeTest, ACoverLowersAHeldScopeUntilTheNextPress) {
  for (bool ad : {true, false}) {
    SCOPED_TRACE(ad ? "an interstitial" : "the social SDK");
    GameHarness h(GameWith("Sniper"));
    StartRedLight(h);
    AdsManager& ads = *AdsManager::Instance;
    ASSERT_TRUE(h.RunUntil(
        [&] { return h.services->Ads().IsReady(AdFormat::Interstitial, ads.interstitialUnitId); },
        5));
    CameraManager& scope = Scope();
    SceneObject& aimedAt = Contestant(h, 6);
    LookAt(scope, aimedAt.GetTransform().Position() + Vec3(0, 1, 0));
    const Vec2 centre{kScreenWidth / 2, kScreenHeight / 2};
    Press(h, centre);
    ASSERT_TRUE(scope.scopeUI->ActiveInHierarchy());
    if (ad)
      ads.ShowInterstitial(nullptr);
    else
      h.services->SetSocialHidden(true);
    h.Frames(2);
    EXPECT_FALSE(scope.scopeUI->ActiveInHierarchy()) << "lowered as the cover came";
    EXPECT_FALSE(aimedAt.Get<AIController>()->IsDead()) << "no shot at the one in the sights";
    EXPECT_FALSE(h.Logged("Game over 1"));
    if (ad)
      ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("AdOverlay"); }, 5));
    else
      h.services->SetSocialHidden(false);
    h.Frames(30);
    EXPECT_FALSE(scope.scopeUI->ActiveInHierarchy()) << "the finger held through the cover";
    EXPECT_EQ(View(h), CameraManager::kNormalView);
    Release(h, centre);
    Press(h, centre);
    EXPECT_TRUE(scope.scopeUI->ActiveInHierarchy()) << "a new press raises it";
  }
}

TEST(ScopeTest, BeforeTheStartAndAfterTheEndTheScopeIgnoresThePointer) {
  for (bool started : {false, true}) {
    SCOPED_TRACE(started ? "after the end" : "before the start");
    GameHarness h(GameWith("Sniper"));
    if (!started) {
      h.BootToFirstLevel();
    } else {
      StartRedLight(h);
      h.Game().EndGame(true);
      h.Frames(1);
    }
    CameraManager& scope = Scope();
    // Aimed at a contestant, so that a shot would show.
    LookAt(scope, Contestant(h, 6).GetTransform().Position() + Vec3(0, 1, 0));
    Vec3 aim = scope.GetTransform().EulerAngles();
    // On the start menu a press anywhere but on a button starts the challenge: this one
    // begins on the shop button and is let go away from it.
    Vec2 at = started ? Vec2(540, 960) : parts::kShopButtonCenter;
    h.engine.Input().Press(0, at);
    h.Frames(1);
    EXPECT_FALSE(h.Game().IsCurrentGameStarted) << "the press started nothing";
    h.engine.Input().Move(0, at + Vec2(-200, 150));
    h.Frames(20);
    EXPECT_FALSE(scope.scopeUI->ActiveInHierarchy());
    EXPECT_EQ(View(h), CameraManager::kNormalView);
    h.engine.Input().Release(0, at + Vec2(-200, 150));
    h.Frames(2);
    EXPECT_EQ(scope.GetTransform().EulerAngles(), aim);
    EXPECT_FALSE(Contestant(h, 6).Get<AIController>()->IsDead());
    EXPECT_FALSE(h.IsShown("ShopUI"));
  }
}

}  // namespace
}  // namespace bf
