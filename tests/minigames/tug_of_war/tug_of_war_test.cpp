#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/tug_of_war/pull_string_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "tests/support/game_harness.h"
#include "ui/force_bar.h"

namespace bf {
namespace {

using test::GameHarness;

const std::vector<std::string> kEveryone = {"AI 1",   "AI 2",     "AI 3",
                                            "Player", "Player 2", "Player 3"};

class TugOfWarTest : public ::testing::Test {
 protected:
  TugOfWarTest() : h(test::OnlyLevel("TugOfWar")) {
    h.BootToFirstLevel();
    manager = h.engine.FindByType<PullStringGameManager>();
    bar = manager->_forceBar.Get();
  }

  // The starting tap, and the half second until the first bar.
  void StartPulling() {
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.RunUntil([this] { return bar->isBarRunning; }, 1));
  }
  // A tap that stops the bar at `value`: the stop reads the value before the sweep moves on.
  void StopAt(float value) {
    bar->currentValue = value;
    h.Tap(0.5f, 0.7f);
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const std::string& name : kEveryone)
      xs.push_back(h.Find(name)->GetTransform().Position().x);
    xs.push_back(Camera::Main(h.engine)->Object().GetTransform().Position().x);
    return xs;
  }
  bool AllHeld(bool held) const {
    return std::all_of(kEveryone.begin(), kEveryone.end(), [&](const std::string& name) {
      return h.Find(name)->Get<Animator>()->IsInPlayback() == held;
    });
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(h.logs.begin(), h.logs.end(), line));
  }
  void Catch(const std::string& name) { manager->OnPlayerEnteredTrigger(*h.Find(name)); }

  GameHarness h;
  PullStringGameManager* manager;
  ForceBar* bar;
};

TEST_F(TugOfWarTest, EachPullMovesEveryoneAndTheCameraOneUnitOverASecondThenTheNextBarStarts) {
  StartPulling();
  EXPECT_TRUE(AllHeld(true)) << "held still while the bar runs";
  EXPECT_TRUE(bar->Object().ActiveSelf());
  struct Pull {
    float value;
    float offset;
  };
  for (Pull p : {Pull{46, -1}, Pull{20, 1}, Pull{41, -1}}) {
    SCOPED_TRACE(testing::Message() << "a stop at " << p.value);
    std::vector<float> before = Xs();
    int starts = Count("Starting the bar the bar");
    StopAt(p.value);
    EXPECT_TRUE(AllHeld(false)) << "the pull lets the animations run";
    EXPECT_FALSE(bar->Object().ActiveSelf()) << "no taps during the pull";
    h.Frames(29);  // the tap's second frame was the pull's first
    std::vector<float> half = Xs();
    h.Frames(30);
    std::vector<float> after = Xs();
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(half[i] - before[i], p.offset / 2, 1e-4f) << i;
      EXPECT_NEAR(after[i] - before[i], p.offset, 1e-4f) << i;
    }
    EXPECT_EQ(Count("Starting the bar the bar"), starts + 1) << "the next bar, a second later";
    EXPECT_TRUE(bar->isBarRunning);
    EXPECT_TRUE(AllHeld(true));
  }
  EXPECT_TRUE(h.Game().IsCurrentGameStarted) << "one opponent caught, one teammate: play on";
}

// Every opponent caught wins, the player caught loses; a contestant counts once, however often
// it meets a zone, and the player's teammates only fall.
TEST_F(TugOfWarTest, TheThirdOpponentCaughtWinsAndThePlayerCaughtLoses) {
  struct Case {
    std::vector<std::string> caught;
    const char* end;  // "" while the challenge goes on
    std::vector<std::string> lines;
  };
  for (const Case& c :
       {Case{{"Player 3", "Player 2", "Player 3", "AI 2", "AI 2", "AI 1"}, "", {"Enemies down2"}},
        Case{{"AI 1", "AI 3", "Player 2", "AI 2", "AI 3"},
             "false",
             {"Enemies down3", "I've won the game"}},
        Case{{"AI 1", "Player"}, "true", {"Enemies down1", "I've lost the game"}}}) {
    GameHarness run(test::OnlyLevel("TugOfWar"));
    run.BootToFirstLevel();
    auto& tug = *run.engine.FindByType<PullStringGameManager>();
    run.Tap(0.5f, 0.5f);
    run.Seconds(0.6);
    for (const std::string& name : c.caught)
      tug.OnPlayerEnteredTrigger(*run.Find(name));
    SCOPED_TRACE(c.caught.back());
    for (const std::string& name : c.caught)
      EXPECT_FALSE(run.Find(name)->Get<Rigidbody>()->isKinematic) << name << " falls";
    std::vector<std::string> unique = c.caught;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(std::count(run.logs.begin(), run.logs.end(), "Calling it double time"),
              static_cast<long>(unique.size()));
    for (const std::string& line : c.lines)
      EXPECT_TRUE(run.Logged(line)) << line;
    EXPECT_EQ(run.Texts("end", "fail"), std::string(c.end).empty()
                                            ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.end});
  }
}

// At the end the bar stops without a verdict: no pull and no bar start follow, whether the end
// comes while the bar sweeps or during a pull.
TEST_F(TugOfWarTest, NoPullAndNoBarFollowTheEnd) {
  StartPulling();
  Catch("AI 1");
  Catch("AI 2");
  h.Find("AI 3")->GetTransform().SetPosition({1.4f, 0, 0});  // at the edge, the others gone
  StopAt(45);  // the pull that drags the third opponent over it
  ASSERT_TRUE(h.RunUntil([this] { return !h.Of("end").empty(); }, 1));
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
  EXPECT_FALSE(bar->Object().ActiveSelf());
  h.Seconds(1.5);
  EXPECT_EQ(Count("Starting the bar the bar"), 1) << "the bar the pull had due stays down";
  EXPECT_FALSE(bar->isBarRunning);

  GameHarness run(test::OnlyLevel("TugOfWar"));
  run.BootToFirstLevel();
  auto& tug = *run.engine.FindByType<PullStringGameManager>();
  run.Tap(0.5f, 0.5f);
  run.Seconds(0.8);
  ForceBar& sweeping = *tug._forceBar;
  ASSERT_TRUE(sweeping.isBarRunning);
  sweeping.currentValue = 45;
  tug.OnPlayerEnteredTrigger(*run.Find("Player"));
  EXPECT_EQ(run.Texts("end", "fail"), std::vector<std::string>{"true"});
  EXPECT_FALSE(sweeping.isBarRunning);
  EXPECT_FALSE(sweeping.Object().ActiveSelf());
  float x = run.Find("AI 3")->GetTransform().Position().x;
  run.Seconds(2);
  EXPECT_FLOAT_EQ(run.Find("AI 3")->GetTransform().Position().x, x) << "no last pull";
  EXPECT_EQ(std::count(run.logs.begin(), run.logs.end(), "Starting the bar the bar"), 1);
}

// The timer ends the challenge during a pull that then drags the last opponent over the edge:
// the opponent falls, and nothing more is told.
TEST_F(TugOfWarTest, APullUnderWayAfterTheEndReportsNothing) {
  StartPulling();
  Catch("AI 1");
  Catch("AI 2");
  h.Find("AI 3")->GetTransform().SetPosition({1.4f, 0, 0});
  StopAt(45);
  const size_t haptics = h.Of("haptic").size();
  h.Game().EndGame(true);  // the timer runs out
  ASSERT_TRUE(h.RunUntil([this] { return !h.Find("AI 3")->Get<Rigidbody>()->isKinematic; }, 1));
  h.Seconds(0.5);  // the lose screen's own haptic comes 2 s after the end
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"true"});
  EXPECT_EQ(Count("I've won the game"), 0);
  EXPECT_EQ(Count("The challenge has already ended; ignoring a second result"), 0);
  EXPECT_EQ(h.Of("haptic").size(), haptics);
}

}  // namespace
}  // namespace bf
