#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/case_find/case_find_manager.h"
#include "minigames/shared/case_find.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "tests/minigames/case_find/seeded_deal.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::CaseAt;
using test::CaseName;
using test::GameHarness;
using test::kCases;

Vec3 LidOf(const GameHarness& h, int index) {
  return h.Find(CaseName(index))->Child(0)->GetTransform().LocalPosition();
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(CaseFindLidTest, LidsSlideAwayFromTheMiddleAndBackWhenThePreviewEnds) {
  GameHarness h;
  h.BootToFirstLevel();
  std::vector<Vec3> closed;
  for (int i = 0; i < kCases; ++i)
    closed.push_back(LidOf(h, i));
  h.Tap(0.5f, 0.5f);
  h.Seconds(0.5 + 0.6);  // the deal, and the lids' half-second move
  int left = 0;
  for (int i = 0; i < kCases; ++i) {
    float x = h.Find(CaseName(i))->GetTransform().Position().x;
    left += x < 0;
    Vec3 open = closed[static_cast<size_t>(i)] + Vec3(x < 0 ? -0.15f : 0.15f, 0, 0.25f);
    ExpectNear(LidOf(h, i), open, CaseName(i) + " open, at world x " + std::to_string(x));
    EXPECT_TRUE(CaseAt(h, i).isOpen);
    EXPECT_FALSE(CaseAt(h, i).CanClick) << "the preview cannot be clicked";
  }
  EXPECT_EQ(left, kCases / 2) << "the scene has cases on both sides";
  h.Seconds(3.0);
  for (int i = 0; i < kCases; ++i) {
    ExpectNear(LidOf(h, i), closed[static_cast<size_t>(i)], CaseName(i) + " closed");
    EXPECT_TRUE(CaseAt(h, i).CanClick);
  }
}

TEST(CaseFindLidTest, AnOpenBeforeTheFirstFrameStillReturnsToTheClosedPlace) {
  GameHarness h;
  h.BootToFirstLevel();
  SceneObject& box = h.engine.CreateObject("Loose case");
  box.GetTransform().SetPosition({-2, 0, 0});
  SceneObject& lid = h.engine.CreateObject("Loose lid", &box);
  lid.GetTransform().SetLocalPosition({0, 0.2f, 0});
  CaseFind& loose = box.Add<CaseFind>();
  loose.Open(true, false);  // before its first frame: the closed place is recorded now
  h.Seconds(0.6);
  ExpectNear(lid.GetTransform().LocalPosition(), {-0.15f, 0.2f, 0.25f}, "open, on the left");
  loose.Open(false, false);
  h.Seconds(0.6);
  ExpectNear(lid.GetTransform().LocalPosition(), {0, 0.2f, 0}, "closed");
}

// A pair found after the timer ran out must not turn the loss into a win.
TEST(CaseFindResultTest, AMatchResolvingAfterTheTimerRanOutAddsNoWin) {
  GameHarness h;
  double start = test::StartAndDeal(h);
  auto pairs = test::PairsOf(test::DealOf(h));
  ASSERT_EQ(pairs.size(), 4u);
  h.Seconds(3.0);
  for (size_t p = 0; p < 3; ++p)
    for (int c : pairs[p])
      h.TapObject(CaseName(c));
  h.Seconds(2.5);  // the found cases have flown out of the way
  EXPECT_EQ(h.engine.FindByType<CaseFindManager>()->totalCases, 1);

  // The last pair is picked half a second before the 59 s run out; it resolves after them.
  h.TapObject(CaseName(pairs[3][0]));
  ASSERT_TRUE(h.RunUntil([&] { return h.Now() >= start + 58.5; }, 60));
  h.TapObject(CaseName(pairs[3][1]));
  ASSERT_TRUE(h.RunUntil([&] { return !h.Of("end").empty(); }, 2));
  EXPECT_NEAR(h.Now() - start, 59.0, 0.05) << "the timer ended it";
  h.Seconds(1.0);
  EXPECT_EQ(h.engine.FindByType<CaseFindManager>()->totalCases, 0) << "the pair did resolve";
  h.Seconds(2.0);

  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});
  EXPECT_FALSE(h.Logged("The challenge has already ended; ignoring a second result"))
      << "the late pair reached the game manager";
  EXPECT_TRUE(h.IsShown("LoseScreen"));
  EXPECT_FALSE(h.IsShown("WinScreen"));
  EXPECT_EQ(h.Game().currentChallenge, 1);
}

// The found pairs lie where the player can see them: beside the cases, below the HUD's top
// bar, and never over a case still to be found.
TEST(CaseFindResultTest, FoundPairsStayOnScreenClearOfTheCasesStillInPlay) {
  GameHarness h;
  test::StartAndDeal(h);
  auto pairs = test::PairsOf(test::DealOf(h));
  ASSERT_EQ(pairs.size(), 4u);
  h.Seconds(3.0);
  for (size_t p = 0; p < 2; ++p)
    for (int c : pairs[p])
      h.TapObject(CaseName(c));
  h.Seconds(2.5);
  Camera& camera = *Camera::Main(h.engine);
  auto onScreen = [&](const Vec3& p) { return *camera.WorldToScreenPoint(p); };
  for (size_t p = 0; p < 2; ++p)
    for (int c : pairs[p]) {
      SCOPED_TRACE(CaseName(c));
      SceneObject& found = *h.Find(CaseName(c));
      Vec3 half = found.GetTransform().LossyScale() * 0.4f;
      for (float x : {-half.x, half.x})
        for (float z : {-half.z, half.z}) {
          Vec2 corner = onScreen(found.GetTransform().Position() + Vec3(x, 0, z));
          EXPECT_GT(corner.x, 0);
          EXPECT_LT(corner.x, kScreenWidth);
          EXPECT_GT(corner.y, 320) << "below the top bar";
          EXPECT_LT(corner.y, kScreenHeight - 160) << "above the banner";
        }
    }
  // A press on the middle of every case still in play reaches that case.
  for (size_t p = 2; p < 4; ++p)
    for (int c : pairs[p]) {
      Vec2 at = onScreen(h.Find(CaseName(c))->GetTransform().Position());
      Ray ray = camera.ScreenPointToRay(at);
      auto hit = h.engine.GetPhysics().Raycast(ray.origin, ray.direction);
      ASSERT_TRUE(hit);
      EXPECT_EQ(&hit->collider->Object(), h.Find(CaseName(c))) << CaseName(c);
    }
}

}  // namespace
}  // namespace bf
