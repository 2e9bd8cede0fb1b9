#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/marbles/marble_throw_manager.h"
#include "platform/input/input_state.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

// A quick flick reaches the hole; a quarter-second touch rolls the marble a little way.
constexpr int kQuick = 6;
constexpr int kWeak = 15;

// Takes a marble that has come to rest out of the lane, so that the next throw meets nothing.
void PutAside(Rigidbody& marble) {
  marble.isKinematic = true;
  marble.GetTransform().SetPosition({4, 1, -2});
}

class MarblesTest : public ::testing::Test {
 protected:
  MarblesTest() : h(test::OnlyLevel("Marbles")) {
    h.BootToFirstLevel();
    manager = h.engine.FindByType<MarbleThrowManager>();
  }

  void Start() {
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.Game().IsCurrentGameStarted);
    h.Frames(10);
  }
  // A touch `frames` frames long: down in the next frame, up that many frames later.
  void Touch(int frames) {
    h.engine.Input().Press(0, kPoint);
    h.Frames(frames);
    h.engine.Input().Release(0, kPoint);
    h.Frames(1);
  }
  // Waits for the next marble at the spot, and takes the last one out of its way.
  void WaitForMarble() {
    Rigidbody* thrown = manager->ballRb.Get();
    ASSERT_TRUE(h.RunUntil([&] { return manager->ballRb.Get() != thrown; }, 10));
    PutAside(*thrown);
  }
  Rigidbody& Ball() const { return *manager->ballRb; }
  // Which icons still show their marble.
  std::vector<bool> Icons() const {
    std::vector<bool> shown;
    for (const Ref<Image>& icon : manager->_marblesUI)
      shown.push_back(icon->Object().Child(0)->ActiveSelf());
    return shown;
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(h.logs.begin(), h.logs.end(), line));
  }

  static constexpr Vec2 kPoint{540, 1200};
  GameHarness h;
  MarbleThrowManager* manager;
};

TEST_F(MarblesTest, TheShorterTheTouchTheHarderTheThrowStraightAhead) {
  Start();
  struct Case {
    int frames;
    float speed;  // throwForceInZ / t over one 0.02 s step, on a marble of mass 1
  };
  // The last, quick one goes in.
  for (Case c : {Case{30, 1.6f}, Case{15, 3.2f}, Case{6, 8}}) {
    ASSERT_TRUE(Ball().isKinematic) << "waiting at the spot";
    EXPECT_EQ(Ball().GetTransform().Position(), MarbleThrowManager::kMarbleSpot);
    Touch(c.frames);
    EXPECT_NEAR(manager->timeInterval, c.frames / 60.0f, 1e-4f);
    EXPECT_FALSE(Ball().isKinematic);
    h.Frames(2);  // the push goes in at the next physics step
    EXPECT_NEAR(Ball().Velocity().z, c.speed, 0.15f) << c.frames << " frames";
    EXPECT_NEAR(Ball().Velocity().x, 0, 1e-3f);
    if (c.frames != 6) WaitForMarble();
  }
  EXPECT_EQ(manager->marblesLeft, 0);
  EXPECT_EQ(Icons(), (std::vector<bool>{false, false, false})) << "used up from the first";
}

// Three marbles: the first falls short and is replaced once it has almost stopped; the second
// goes in and wins, and no marble comes after it.
TEST_F(MarblesTest, ThreeThrowsAndAHitOnTheSecond) {
  Start();
  Touch(kWeak);
  EXPECT_EQ(Icons(), (std::vector<bool>{false, true, true}));
  h.Seconds(0.45);
  EXPECT_EQ(Count("I can spawn it"), 0) << "half a second at least";
  WaitForMarble();
  EXPECT_EQ(Count("I can spawn it"), 1);
  EXPECT_GT(Count("Is greater than 0.1"), 0) << "watched every frame until it slowed down";
  EXPECT_TRUE(Ball().isKinematic);
  EXPECT_TRUE(h.Of("end").empty());

  Touch(kQuick);
  ASSERT_TRUE(h.RunUntil([&] { return !h.Of("end").empty(); }, 4));
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
  EXPECT_EQ(Icons(), (std::vector<bool>{false, false, true}));
  h.Seconds(4);
  EXPECT_EQ(Count("I can spawn it"), 1) << "the wait for the next marble was stopped";
  EXPECT_EQ(h.Of("end").size(), 1u);
  EXPECT_TRUE(h.IsShown("WinScreen"));
}

// The last throw ends the challenge once its marble is in the hole or at rest outside it; a
// marble arriving after the result changes nothing.
TEST_F(MarblesTest, TheLastMarbleDecidesWhenItIsInOrAtRest) {
  struct Case {
    int last;
    bool fail;
  };
  for (Case c : {Case{kWeak, true}, Case{kQuick, false}}) {
    GameHarness run(test::OnlyLevel("Marbles"));
    run.BootToFirstLevel();
    auto& marbles = *run.engine.FindByType<MarbleThrowManager>();
    run.Tap(0.5f, 0.5f);
    run.Frames(10);
    auto touch = [&](int frames) {
      run.engine.Input().Press(0, kPoint);
      run.Frames(frames);
      run.engine.Input().Release(0, kPoint);
      run.Frames(1);
    };
    for (int i = 0; i < 2; ++i) {
      Rigidbody* thrown = marbles.ballRb.Get();
      touch(kWeak);
      ASSERT_TRUE(run.RunUntil([&] { return marbles.ballRb.Get() != thrown; }, 10));
      PutAside(*thrown);
    }
    touch(c.last);
    SCOPED_TRACE(c.fail ? "a weak last throw" : "a quick last throw");
    EXPECT_EQ(marbles.marblesLeft, 0);
    run.Seconds(0.4);
    EXPECT_TRUE(run.Of("end").empty()) << "still rolling: nothing decided yet";
    ASSERT_TRUE(run.RunUntil([&] { return !run.Of("end").empty(); }, 8));
    EXPECT_EQ(run.Texts("end", "fail"), std::vector<std::string>{c.fail ? "true" : "false"});
    EXPECT_EQ(run.Logged("Fail"), c.fail);
    if (c.fail) {
      EXPECT_LE(glm::dot(marbles.ballRb->Velocity(), marbles.ballRb->Velocity()), 0.01f);
      EXPECT_LT(marbles.ballRb->GetTransform().Position().z, 4) << "short of the hole";
    }
    // Another marble rolls into the hole after the result.
    marbles.ballRb->GetTransform().SetPosition({0, 1, 5.5f});
    run.Seconds(0.1);
    EXPECT_EQ(run.Of("end").size(), 1u);
    EXPECT_FALSE(run.Logged("The challenge has already ended; ignoring a second result"));
    EXPECT_EQ(std::count(run.logs.begin(), run.logs.end(), "I can spawn it"), 2);
  }
}

// A touch throws only when the manager saw it begin while the challenge ran: the touch that
// starts the challenge is none. A marble thrown is not the player's until the next one comes.
TEST_F(MarblesTest, TheStartingTouchAndTouchesDuringARollThrowNothing) {
  h.engine.Input().Press(0, kPoint);  // starts the challenge, and is held a while
  h.Frames(20);
  ASSERT_TRUE(h.Game().IsCurrentGameStarted);
  h.engine.Input().Release(0, kPoint);
  h.Frames(2);
  EXPECT_TRUE(Ball().isKinematic) << "not thrown";
  EXPECT_EQ(manager->marblesLeft, 3);

  Touch(kWeak);
  Rigidbody* rolling = &Ball();
  Touch(kQuick);
  h.Frames(5);
  Touch(kQuick);
  EXPECT_EQ(manager->marblesLeft, 2) << "one icon for one marble";
  EXPECT_EQ(Icons(), (std::vector<bool>{false, true, true}));
  EXPECT_LT(rolling->Velocity().z, 3.2f) << "slowing down, not pushed again";
  WaitForMarble();
  h.Seconds(3);
  EXPECT_EQ(Count("I can spawn it"), 1) << "one wait, one new marble";
  EXPECT_TRUE(h.Of("end").empty());
}

}  // namespace
}  // namespace bf
