#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/marbles/marble_throw_manager.h"
#include "platform/input/input_state.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

// A flick of a fifth of a second drops into the hole; a touch of half a second stops short.
constexpr int kFair = 12;
constexpr int kWeak = 30;
// The hole's opening in the lane, along z.
constexpr float kHoleNear = 0.85f;
constexpr float kHoleFar = 2.55f;
constexpr float kMarbleRadius = 0.25f;
// The lane's surface.
constexpr float kLaneTop = 0.75f;

// Takes a marble that has come to rest out of the lane, so that the next throw meets nothing.
void PutAside(Rigidbody& marble) {
  marble.isKinematic = true;
  marble.GetTransform().SetPosition({4, 1, -2});
}

class MarblesTest : public ::testing::Test {
 public:
  static constexpr Vec2 kPoint{540, 1200};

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

  GameHarness h;
  MarbleThrowManager* manager;
};

TEST_F(MarblesTest, TheShorterTheTouchTheHarderTheThrowStraightAhead) {
  Start();
  struct Case {
    int frames;
    float speed;  // throwForceInZ / t over one 0.02 s step, on a marble of mass 1
  };
  // The last, fair one goes in.
  for (Case c : {Case{40, 1.2f}, Case{30, 1.6f}, Case{12, 4}}) {
    ASSERT_TRUE(Ball().isKinematic) << "waiting at the spot";
    EXPECT_EQ(Ball().GetTransform().Position(), MarbleThrowManager::kMarbleSpot);
    Touch(c.frames);
    EXPECT_NEAR(manager->timeInterval, c.frames / 60.0f, 1e-4f);
    EXPECT_FALSE(Ball().isKinematic);
    h.Frames(2);  // the push goes in at the next physics step
    EXPECT_NEAR(Ball().Velocity().z, c.speed, 0.15f) << c.frames << " frames";
    EXPECT_NEAR(Ball().Velocity().x, 0, 1e-3f);
    if (c.frames != kFair) WaitForMarble();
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

  Touch(kFair);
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
  for (Case c : {Case{kWeak, true}, Case{kFair, false}}) {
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
    SCOPED_TRACE(c.fail ? "a weak last throw" : "a fair last throw");
    EXPECT_EQ(marbles.marblesLeft, 0);
    run.Seconds(0.4);
    EXPECT_TRUE(run.Of("end").empty()) << "still rolling: nothing decided yet";
    ASSERT_TRUE(run.RunUntil([&] { return !run.Of("end").empty(); }, 8));
    EXPECT_EQ(run.Texts("end", "fail"), std::vector<std::string>{c.fail ? "true" : "false"});
    EXPECT_EQ(run.Logged("Fail"), c.fail);
    if (c.fail) {
      EXPECT_LE(glm::dot(marbles.ballRb->Velocity(), marbles.ballRb->Velocity()), 0.01f);
      EXPECT_LT(marbles.ballRb->GetTransform().Position().z, kHoleNear) << "short of the hole";
    }
    // Another marble drops into the hole after the result.
    marbles.ballRb->GetTransform().SetPosition({0, 0.3f, 1.7f});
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
  Touch(kFair);
  h.Frames(5);
  Touch(kFair);
  EXPECT_EQ(manager->marblesLeft, 2) << "one icon for one marble";
  EXPECT_EQ(Icons(), (std::vector<bool>{false, true, true}));
  EXPECT_LT(rolling->Velocity().z, 1.6f) << "slowing down, not pushed again";
  WaitForMarble();
  h.Seconds(3);
  EXPECT_EQ(Count("I can spawn it"), 1) << "one wait, one new marble";
  EXPECT_TRUE(h.Of("end").empty());
}

// The hole is an opening in the lane: a marble counts only once it has dropped in. A jab
// throws it so fast that it flies over the opening; a flick of a person's length (about 0.1 to
// 0.3 s) drops in; a long touch stops short.
TEST(MarblesHoleTest, OnlyAFlickOfFairLengthDropsIn) {
  enum class Ends { FliesOver, DropsIn, StopsShort };
  struct Case {
    int frames;
    Ends ends;
  };
  const Case cases[] = {{1, Ends::FliesOver}, {3, Ends::FliesOver},   {5, Ends::FliesOver},
                        {6, Ends::DropsIn},   {12, Ends::DropsIn},    {18, Ends::DropsIn},
                        {20, Ends::DropsIn},  {24, Ends::StopsShort}, {40, Ends::StopsShort}};
  for (Case c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames");
    GameHarness run(test::OnlyLevel("Marbles"));
    run.BootToFirstLevel();
    auto& marbles = *run.engine.FindByType<MarbleThrowManager>();
    run.Tap(0.5f, 0.5f);
    run.Frames(10);
    Rigidbody& ball = *marbles.ballRb;
    float highestZ = 0;
    bool overOpening = false;
    // The seen end of the lane: where it stands, and how high a marble in the gutter before it
    // may be and still strike it rather than the air over it.
    const Transform& wall = run.Find("BackWall")->GetTransform();
    const float wallFace = wall.Position().z - wall.LocalScale().z / 2;
    const float wallTop = wall.Position().y + wall.LocalScale().y / 2;
    float highestAtEnd = -100;
    run.engine.Input().Press(0, MarblesTest::kPoint);
    run.Frames(c.frames);
    run.engine.Input().Release(0, MarblesTest::kPoint);
    // Until the result, or until the next marble has come.
    bool done = run.RunUntil(
        [&] {
          float z = ball.GetTransform().Position().z;
          highestZ = std::max(highestZ, z);
          overOpening = overOpening || (z > kHoleNear && z < kHoleFar);
          if (z > wallFace - 1)
            highestAtEnd = std::max(highestAtEnd, ball.GetTransform().Position().y);
          return !run.Of("end").empty() || marbles.ballRb.Get() != &ball;
        },
        10);
    ASSERT_TRUE(done);
    bool won = run.Texts("end", "fail") == std::vector<std::string>{"false"};
    EXPECT_EQ(won, c.ends == Ends::DropsIn);
    if (c.ends == Ends::FliesOver) {
      EXPECT_TRUE(overOpening) << "it passed over the hole without counting";
      EXPECT_GT(highestZ, kHoleFar);
      if (c.frames == 1) {
        EXPECT_GT(highestAtEnd, -100) << "the jab reached the lane's end";
      }
      EXPECT_LT(highestAtEnd + kMarbleRadius, wallTop) << "it struck the air over the back wall";
    }
    if (c.ends == Ends::StopsShort) {
      EXPECT_LT(highestZ, kHoleNear);
    }
    if (c.ends == Ends::DropsIn) {
      EXPECT_LT(ball.GetTransform().Position().y, kLaneTop) << "below the lane's surface";
    }
  }
}

// The lane's end reads as a low wall: nothing drawn beyond the lane rises more than a unit
// over it (the solids that stop the fastest marbles are higher, and unseen).
TEST_F(MarblesTest, TheLanesEndIsALowBackWall) {
  const float laneEnd = h.Find("FloorBeyond")->GetTransform().Position().z +
                        h.Find("FloorBeyond")->GetTransform().LocalScale().z / 2;
  int beyond = 0;
  h.engine.ForEachByType<Renderer>([&](Renderer& look) {
    const Transform& t = look.GetTransform();
    if (!look.enabled || !look.Object().ActiveInHierarchy() || look.Object().Name() == "Catcher")
      return;
    if (t.Position().z + t.LocalScale().z / 2 <= laneEnd + 0.01f) return;
    ++beyond;
    EXPECT_LE(t.Position().y + t.LocalScale().y / 2, kLaneTop + 1.0f) << look.Object().Name();
  });
  EXPECT_GT(beyond, 0) << "the lane's end is walled";
}

// Once the challenge has ended (here by its timer, while a marble still rolls) no marble
// comes; a marble that stopped on the spot is taken off the lane before the next one is put
// there, never left inside it.
TEST_F(MarblesTest, NoMarbleAfterTheEndAndNoneInsideAnother) {
  Start();
  Touch(40);  // barely rolls: it rests on the spot
  Rigidbody* spent = &Ball();
  ASSERT_TRUE(h.RunUntil([&] { return manager->ballRb.Get() != spent; }, 10));
  EXPECT_LT(glm::distance(spent->GetTransform().Position(), MarbleThrowManager::kMarbleSpot), 0.5f)
      << "the fixture: the spent marble lies where the next one appears";
  EXPECT_FALSE(spent->Object().ActiveSelf()) << "taken off the lane";
  EXPECT_TRUE(Ball().Object().ActiveSelf());

  Touch(kWeak);
  h.Frames(3);
  h.Game().EndGame(true);  // the timer runs out while the marble rolls
  h.Seconds(5);
  EXPECT_EQ(Count("I can spawn it"), 1) << "no marble after the end";
  EXPECT_FALSE(h.Logged("Fail")) << "and no second result";
  EXPECT_EQ(h.Of("end").size(), 1u);
}

}  // namespace
}  // namespace bf
