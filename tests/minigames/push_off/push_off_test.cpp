#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/push_off/push_game_manager.h"
#include "minigames/shared/push_game_trigger.h"
#include "platform/anim/animator.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

class PushOffTest : public ::testing::Test {
 protected:
  PushOffTest() : h(test::OnlyLevel("PushOff")) {
    h.BootToFirstLevel();
    manager = PushGameManager::Instance.Get();
  }

  // The starting tap, and the half second until the push begins.
  void StartPush() {
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.RunUntil([this] { return manager->gameStarted; }, 1));
  }
  // One frame, in which a finger goes down or not; a finger that went down is lifted after.
  void Frame(bool press) {
    if (press) h.engine.Input().Press(0, kTapPoint);
    h.Frames(1);
    if (press) h.engine.Input().Release(0, kTapPoint);
  }
  float X(const std::string& name) const { return h.Find(name)->GetTransform().Position().x; }
  float Direction(const std::string& name) const {
    return h.Find(name)->Get<Animator>()->GetFloat("direction");
  }
  bool Pushing(const std::string& name) const {
    return h.Find(name)->Get<Animator>()->GetBool("pushing");
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(h.logs.begin(), h.logs.end(), line));
  }
  void Fall(const std::string& name) { manager->CheckSide(*h.Find(name)); }

  static constexpr Vec2 kTapPoint{540, 1350};
  static constexpr float kDt = 1.0f / 60;
  GameHarness h;
  PushGameManager* manager;
};

TEST_F(PushOffTest, TapsAddForceBelowOneOnlyAndTheForceDrainsHalfAUnitASecond) {
  StartPush();
  ASSERT_EQ(manager->normalDirection, 1);
  Image& fill = *manager->forceFill;
  struct Case {
    float speed;
    bool press;
    float after;  // the force after the frame
    float v;      // the line's speed in that frame
    bool haptic;
  };
  // 0.9 + 0.2: over 1 in one tap, the fill full; at 1 or more a tap adds nothing but still
  // moves the line at unit speed; without a tap the force drains and the line moves at it.
  for (Case c : {Case{0.9f, true, 1.1f, 1.1f, true}, Case{1.0f, true, 1.0f, 1.0f, false},
                 Case{1.4f, true, 1.4f, 1.0f, false}, Case{0.3f, true, 0.5f, 0.5f, true},
                 Case{0.6f, false, 0.6f - 0.5f * kDt, 0.6f - 0.5f * kDt, false}}) {
    manager->speed = c.speed;
    fill.fillAmount = -1;  // what the frame leaves alone stays
    const float player = X("Player"), opponent = X("AI 2"), board = X("Board");
    const size_t haptics = h.Of("haptic").size();
    Frame(c.press);
    SCOPED_TRACE(testing::Message() << c.speed << (c.press ? " and a tap" : ""));
    EXPECT_NEAR(manager->speed, c.after, 1e-6f);
    EXPECT_NEAR(fill.fillAmount, c.speed < 1 || !c.press ? c.after : -1, 1e-6f);
    for (float moved : {X("Player") - player, X("AI 2") - opponent, X("Board") - board})
      EXPECT_NEAR(moved, c.v * kDt, 1e-5f) << "both teams and the board move together";
    EXPECT_NEAR(Direction("Player 3"), c.v, 1e-6f) << "the team leans into its push";
    EXPECT_NEAR(Direction("AI 1"), -c.v, 1e-6f) << "the opponents lean back";
    EXPECT_EQ(h.Of("haptic").size() - haptics, c.haptic ? 1u : 0u);
    if (c.haptic) {
      EXPECT_EQ(h.Texts("haptic", "name").back(), "medium");
    }
    Frame(false);  // the lift
  }
}

TEST_F(PushOffTest, WithoutForceTheOpponentsPushBackAndTurnTheLeanOnlyOnce) {
  const float start = X("Player");
  h.Tap(0.5f, 0.5f);
  h.Seconds(0.2);
  h.Tap(0.3f, 0.6f);  // before the push begins: nothing but a laugh
  EXPECT_EQ(Count("Lol"), 2) << "the starting tap, and the early one";
  EXPECT_FLOAT_EQ(X("Player"), start);
  EXPECT_EQ(manager->speed, 0);

  ASSERT_TRUE(h.RunUntil([this] { return manager->gameStarted; }, 1));
  for (const char* name : {"Player", "Player 2", "AI 3"})
    EXPECT_TRUE(Pushing(name)) << name;
  Frame(false);
  EXPECT_EQ(Direction("Player"), -1) << "pushed back from the first frame";
  EXPECT_EQ(Direction("AI 1"), 1);
  // A changed lean is left alone: the turn set it once, the push now only moves the line.
  h.Find("AI 1")->Get<Animator>()->SetFloat("direction", 0.3f);
  const float player = X("Player"), board = X("Board");
  h.Seconds(1);
  EXPECT_NEAR(X("Player") - player, -1, 1e-3f) << "at unit speed towards the player's edge";
  EXPECT_NEAR(X("Board") - board, -1, 1e-3f);
  EXPECT_EQ(Direction("AI 1"), 0.3f);
  EXPECT_EQ(Count("Removing force"), 61);
}

// Each contestant falls once, whichever zones it meets; the first side emptied decides and
// later falls change nothing.
TEST_F(PushOffTest, TheFirstSideEmptiedDecidesOnceAndEachContestantCountsOnce) {
  struct Case {
    std::vector<const char*> emptied, later;
    bool fail;
    const char* line;
  };
  for (const Case& c :
       {Case{{"Player 2", "Player 3", "Player"}, {"AI 1", "AI 2", "AI 3"}, true, "Lose"},
        Case{{"AI 3", "AI 1", "AI 2"}, {"Player 3", "Player", "Player 2"}, false, "Win"}}) {
    GameHarness run(test::OnlyLevel("PushOff"));
    run.BootToFirstLevel();
    PushGameManager& push = *PushGameManager::Instance;
    run.Tap(0.5f, 0.5f);
    run.Seconds(0.6);
    auto fall = [&](const char* name) { push.CheckSide(*run.Find(name)); };
    // The first one goes over the edge for real: into the zone beyond it, and into it again.
    SceneObject& first = *run.Find(c.emptied[0]);
    float side = first.GetTransform().Position().x < 0 ? -1.0f : 1.0f;
    first.GetTransform().SetPosition({side * 4.5f, 0, 0});
    run.Frames(2);
    ASSERT_FALSE(first.Get<Rigidbody>()->isKinematic) << "it falls";
    fall(c.emptied[0]);
    fall(c.emptied[1]);
    fall(c.emptied[1]);
    EXPECT_EQ(push.rightSideLeft + push.leftSideLeft, 4) << c.line << ": two have fallen";
    EXPECT_TRUE(run.Of("end").empty());
    fall(c.emptied[2]);
    EXPECT_EQ(run.Texts("end", "fail"), std::vector<std::string>{c.fail ? "true" : "false"});
    EXPECT_TRUE(run.Logged(c.line));
    for (const char* name : c.emptied)
      EXPECT_FALSE(run.Find(name)->Get<Animator>()->GetBool("pushing")) << name;
    for (const char* name : c.later) {
      fall(name);
      EXPECT_TRUE(run.Find(name)->Get<Animator>()->GetBool("pushing")) << name;
      EXPECT_FALSE(run.Find(name)->Get<Rigidbody>()->isKinematic) << name << " still drops";
    }
    EXPECT_EQ(push.rightSideLeft + push.leftSideLeft, 3) << "but is not counted";
    EXPECT_EQ(run.Of("end").size(), 1u);
    EXPECT_FALSE(run.Logged(c.fail ? "Win" : "Lose"));
    EXPECT_FALSE(run.Logged("The challenge has already ended; ignoring a second result"));
    run.Seconds(2.5);
    EXPECT_TRUE(run.IsShown(c.fail ? "LoseScreen" : "WinScreen"));
  }
}

// The zones report bodies named as contestants (case and all), and log every body.
TEST_F(PushOffTest, AZoneReportsTheBodiesNamedAsContestants) {
  PushGameTrigger& zone = *h.Find("EdgeZoneRight")->Get<PushGameTrigger>();
  std::vector<std::string> reported;
  zone.OnColliderEnterAction = [&](SceneObject& go) { reported.push_back(go.Name()); };
  float z = -2;
  for (const char* name : {"AI 7", "Player Marble", "Aim", "player 4", "Pebble", "xPlayerx"}) {
    SceneObject& body = h.engine.CreateObject(name);
    body.GetTransform().SetPosition({5, 0, z += 0.6f});
    body.Add<SphereCollider>(0.2f);
    body.Add<Rigidbody>().isKinematic = true;
  }
  SceneObject& still = h.engine.CreateObject("AI static");  // no body: never reported
  still.GetTransform().SetPosition({5, 1, 0});
  still.Add<SphereCollider>(0.2f);
  h.Frames(3);
  EXPECT_EQ(reported, (std::vector<std::string>{"AI 7", "Player Marble", "xPlayerx"}));
  EXPECT_TRUE(h.Logged("Entering PushGameTriggerPebble (SceneObject)"));
  EXPECT_TRUE(h.Logged("Entering PushGameTriggerAI 7 (SceneObject)"));
  EXPECT_FALSE(h.Logged("Entering PushGameTriggerAI static (SceneObject)"));
}

}  // namespace
}  // namespace bf
