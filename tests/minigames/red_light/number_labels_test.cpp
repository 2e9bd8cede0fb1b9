#include <string>
#include <vector>

#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "tests/minigames/shared/course_fixture.h"

namespace bf {
namespace {

using test::AI;
using test::GameHarness;
using test::GameWith;
using test::StartRedLight;

struct Shown {
  int number;
  float distance;
  float scale;
  ScreenRect text;  // the box of the digits drawn
};

// Every number drawn this frame, with the box its digits cover on screen.
std::vector<Shown> ShownNumbers(GameHarness& h) {
  std::vector<Shown> shown;
  Camera* camera = Camera::Main(h.engine);
  for (int n = 1; n <= 48; ++n) {
    AIController& ai = AI(h, n);
    Label& label = *ai.NmbText;
    if (!label.enabled || label.color.a <= 0) continue;
    ScreenRect rect = h.engine.UI().RectOf(label.Object());
    float scale = label.Object().GetTransform().LocalScale().x;
    float height = label.fontSize * scale;
    float width = 0.55f * label.fontSize * scale * static_cast<float>(label.text.size());
    float distance = glm::distance(camera->GetTransform().Position(), ai.GetTransform().Position());
    shown.push_back({n, distance, scale, {rect.center, {width, height}}});
  }
  return shown;
}

// The plain course a few seconds after the first red: runners spread at every depth, some dead.
TEST(NumberLabelTest, TheLivingCarryTheirNumberJustAboveTheHeadSizedByDistanceNeverPiled) {
  GameHarness h(GameWith("RedLight"));
  StartRedLight(h);
  ASSERT_TRUE(h.RunUntil([&] { return RedLightGame::Instance->redLight; }, 10));
  h.Seconds(1.5);
  int dead = 0;
  for (int n = 1; n <= 48; ++n) {
    AIController& ai = AI(h, n);
    if (!ai.IsDead()) continue;
    ++dead;
    EXPECT_FALSE(ai.NmbText->enabled) << "dead " << n << " still shows its number";
  }
  ASSERT_GT(dead, 0) << "the red light killed no one";

  std::vector<Shown> shown = ShownNumbers(h);
  ASSERT_GE(shown.size(), 10u);
  Camera& camera = *Camera::Main(h.engine);
  for (const Shown& s : shown) {
    SCOPED_TRACE("AI " + std::to_string(s.number));
    Vec3 feet = AI(h, s.number).GetTransform().Position();
    float headTop = camera.WorldToScreenPoint(feet + Vec3(0, 1.9f, 0))->y;
    float headMiddle = camera.WorldToScreenPoint(feet + Vec3(0, 1.7f, 0))->y;
    float bottom = s.text.Max().y;
    // Above the head, not over the face, and not floating far off it.
    EXPECT_LE(bottom, headMiddle);
    EXPECT_NEAR(bottom, headTop, s.text.size.y * 0.5f);
    EXPECT_GT(s.scale, 0.0f);
    EXPECT_LE(s.scale, 1.0f);
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const ScreenRect& a = shown[i].text;
      const ScreenRect& b = shown[j].text;
      EXPECT_FALSE(a.Overlaps(b)) << shown[i].number << " and " << shown[j].number << " overlap";
      // The nearer never the smaller.
      const Shown& near = shown[i].distance < shown[j].distance ? shown[i] : shown[j];
      const Shown& far = shown[i].distance < shown[j].distance ? shown[j] : shown[i];
      EXPECT_GE(near.scale, far.scale) << near.number << " and " << far.number;
    }
}

// Far down the course the numbers fade and then go rather than crowd the horizon.
TEST(NumberLabelTest, FarOffNumbersFadeOutWithTheDistance) {
  GameHarness h(GameWith("RedLight"));
  StartRedLight(h);
  Camera& camera = *Camera::Main(h.engine);
  AIController& ai = AI(h, 1);
  Label& label = *ai.NmbText;
  float alpha = 2;
  for (float ahead : {10.0f, 22.0f, 28.0f, 40.0f}) {
    Vec3 eye = camera.GetTransform().Position();
    // Lifted over the crowd, so no nearer number covers its place.
    ai.GetTransform().SetPosition({eye.x, 4, eye.z + ahead});
    h.Frames(1);
    float now = label.enabled ? label.color.a : 0;
    EXPECT_LT(now, alpha) << ahead << " ahead";
    if (ahead <= 10) {
      EXPECT_EQ(now, 1.0f);
    }
    if (ahead >= 40) {
      EXPECT_FALSE(label.enabled);
    }
    alpha = now;
  }
}

}  // namespace
}  // namespace bf
