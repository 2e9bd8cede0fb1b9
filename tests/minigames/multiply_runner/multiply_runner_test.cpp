#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/multiply_runner/crowd_steering.h"
#include "minigames/multiply_runner/follow_player.h"
#include "minigames/multiply_runner/multiply_game.h"
#include "minigames/multiply_runner/multiply_game_player.h"
#include "minigames/multiply_runner/multiply_multiplier.h"
#include "minigames/multiply_runner/runner_zone.h"
#include "minigames/multiply_runner/slerp_positions.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/ui/label.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;
using Kind = MultiplyMultiplierEnum;

GameHarness::Options RunnerLevel(uint64_t seed = 5) {
  GameHarness::Options o;
  o.seed = seed;
  o.scenes = [](const BuildSettings& s) {
    return test::ScenesNamed(s, {"Startup", "MultiplyRunner", "Playground"});
  };
  return o;
}

// The real runner scene, booted to its start menu.
struct Runner {
  explicit Runner(uint64_t seed = 5) : h(RunnerLevel(seed)) {
    h.BootToFirstLevel();
    game = h.engine.FindByType<MultiplyGame>();
    player = h.engine.FindByType<MultiplyGamePlayer>();
  }
  void StartChallenge() {
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.Game().IsCurrentGameStarted);
  }
  int Crowd() const { return static_cast<int>(game->spawnedAI.size()); }
  SceneObject* FirstTarget() const { return game->AI->Get<FollowPlayer>()->Target.Get(); }
  // A zone of `points` points just ahead of the player.
  SceneObject& ZoneAhead(int points) {
    SceneObject& zone = h.engine.CreateObject("TestZone");
    zone.GetTransform().SetPosition({0, 0, player->GetTransform().Position().z + 1.5f});
    auto& trigger = zone.Add<BoxCollider>(Vec3(4.4f, 2, 0.4f));
    trigger.center = {0, 1, 0};
    trigger.isTrigger = true;
    zone.Add<RunnerZone>();
    for (int i = 0; i < points; ++i)
      h.engine.CreateObject("TestPoint " + std::to_string(i), &zone)
          .GetTransform()
          .SetLocalPosition({0, 0, 1.0f + static_cast<float>(i)});
    return zone;
  }

  GameHarness h;
  MultiplyGame* game;
  MultiplyGamePlayer* player;
};

class RunnerTest : public ::testing::Test, protected Runner {};

TEST_F(RunnerTest, GatesApplyTheirArithmeticToTheCrowdAndNeverTakeTheLastFollower) {
  struct Case {
    int crowd;
    Kind kind;
    float value;
    int after;
  };
  for (Case c :
       {Case{5, Kind::Divide, 2, 3}, Case{1, Kind::Divide, 2, 1}, Case{4, Kind::Remove, 9, 1},
        Case{6, Kind::Remove, 2, 4}, Case{3, Kind::Multiply, 3, 9}, Case{1, Kind::Add, 8, 9}}) {
    SCOPED_TRACE(MultiplyMultiplier::LabelOf(c.kind, c.value) + " on " + std::to_string(c.crowd));
    game->RemoveXAIs(Crowd());
    ASSERT_EQ(Crowd(), 1);
    game->AddAIs(c.crowd - 1);
    std::vector<Ref<FollowPlayer>> before = game->spawnedAI;
    game->SpawnAIs(c.kind, c.value);
    EXPECT_EQ(Crowd(), c.after);
    EXPECT_EQ(game->spawnedAI.front().Get(), game->AI->Get<FollowPlayer>()) << "the first stays";
    // Removals take the newest first and hide them.
    for (size_t i = static_cast<size_t>(std::min(c.after, c.crowd)); i < before.size(); ++i)
      EXPECT_FALSE(before[i]->Object().ActiveSelf()) << i;
  }
}

// The first six copies of a call follow the first follower's target, later ones a member of
// the crowd (copies of the same call included), never themselves.
TEST_F(RunnerTest, CopiesFollowTheFirstFollowersTargetThenRandomMembersOfTheCrowd) {
  struct Case {
    int crowd;
    Kind kind;
    float value;
  };
  for (Case c : {Case{3, Kind::Multiply, 3}, Case{1, Kind::Add, 11}}) {
    game->RemoveXAIs(Crowd());
    game->AddAIs(c.crowd - 1);
    size_t from = game->spawnedAI.size();
    game->SpawnAIs(c.kind, c.value);
    for (size_t i = from; i < game->spawnedAI.size(); ++i) {
      FollowPlayer& copy = *game->spawnedAI[i];
      SCOPED_TRACE(i - from);
      if (i - from < 6) {
        EXPECT_EQ(copy.Target.Get(), FirstTarget());
      } else {
        bool member = std::any_of(
            game->spawnedAI.begin(), game->spawnedAI.end(),
            [&](const Ref<FollowPlayer>& f) { return &f->Object() == copy.Target.Get(); });
        EXPECT_TRUE(member);
        EXPECT_NE(copy.Target.Get(), &copy.Object());
      }
      float behind = player->GetTransform().Position().z - copy.GetTransform().Position().z;
      EXPECT_GE(behind, 0.25f);
      EXPECT_LE(behind, 1.25f);
      EXPECT_LE(std::abs(copy.GetTransform().Position().x), 3.0f);
    }
  }
}

TEST(RunnerGateTest, GatesNearTheStartAddAndEveryPairHasAGoodGateWhenItsFirstIsBad) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    GameHarness h(RunnerLevel(seed));
    h.BootToFirstLevel();
    for (int pair = 0; pair < 4; ++pair) {
      auto gate = [&](const char* side) -> MultiplyMultiplier& {
        return *h.Find("Gate " + std::to_string(pair) + side)->Get<MultiplyMultiplier>();
      };
      MultiplyMultiplier& first = gate(" L");
      MultiplyMultiplier& second = gate(" R");
      for (MultiplyMultiplier* g : {&first, &second}) {
        const std::string& label = g->valueText->text;
        EXPECT_EQ(label, MultiplyMultiplier::LabelOf(g->MType, g->MValue));
        Color pane = g->Transparent->Get<Renderer>()->material.color;
        EXPECT_EQ(pane, MultiplyMultiplier::IsGood(g->MType) ? g->BlueMaterial.color
                                                             : g->RedMaterial.color);
        if (pair == 0) {
          EXPECT_EQ(label[0], '+') << "within 15 units of the player";
          EXPECT_GE(g->MValue, 8);
          EXPECT_LE(g->MValue, 11);
        }
      }
      if (!MultiplyMultiplier::IsGood(first.MType)) {
        EXPECT_TRUE(MultiplyMultiplier::IsGood(second.MType)) << "pair " << pair;
      }
    }
  }
  EXPECT_EQ(MultiplyMultiplier::LabelOf(Kind::Multiply, 3), "x3");
  EXPECT_EQ(MultiplyMultiplier::LabelOf(Kind::Add, 9), "+9");
  EXPECT_EQ(MultiplyMultiplier::LabelOf(Kind::Remove, 4), "-4");
  EXPECT_EQ(MultiplyMultiplier::LabelOf(Kind::Divide, 2), "%2");
}

TEST(RunnerZoneTest, TheZoneSpendsAFollowerAPointAndACrowdThatRunsOutLosesOnce) {
  struct Case {
    int points;
    bool lost;
  };
  for (Case c : {Case{5, false}, Case{6, true}}) {
    SCOPED_TRACE(c.points);
    Runner r;
    r.game->AddAIs(4);
    SceneObject& zone = r.ZoneAhead(c.points);
    Ref<SceneObject> sixth(zone.Child(5));
    r.StartChallenge();
    ASSERT_TRUE(r.h.RunUntil([&] { return r.Crowd() == 0; }, 2)) << "the player reached the zone";
    EXPECT_EQ(r.game->gameEnded, c.lost);
    r.h.Seconds(1.2);
    EXPECT_EQ(zone.ChildCount(), 0u) << "every point goes with its follower, or the player";
    std::vector<FollowPlayer*> left;
    r.h.engine.FindAllByType(left);
    EXPECT_TRUE(left.empty());
    if (c.lost) {
      EXPECT_EQ(r.h.engine.FindByType<MultiplyGamePlayer>(), nullptr) << "gone at its point";
      EXPECT_FALSE(sixth) << "with the sixth point";
    } else {
      EXPECT_NE(r.h.engine.FindByType<MultiplyGamePlayer>(), nullptr);
      EXPECT_GT(r.player->GetTransform().Position().z, zone.GetTransform().Position().z)
          << "the player runs on";
    }
    r.h.Seconds(2.5);
    EXPECT_EQ(r.h.Texts("end", "fail"),
              c.lost ? std::vector<std::string>{"true"} : std::vector<std::string>{});
    EXPECT_EQ(r.h.IsShown("LoseScreen"), c.lost);
  }
}

// The player runs at 3 units a second, steered by the first touch's drag at 0.0048481 units
// per canvas unit in every physics step, and never leaves the track.
// Only the gates coming near show their labels: the far ones would pile up under the timer at
// the horizon. Running on, the next pair's labels come up.
TEST_F(RunnerTest, OnlyTheNearGatesShowTheirLabels) {
  auto drawn = [&](const char* name) {
    return h.engine.FindObjectByName(name, true)->Get<Label>()->enabled;
  };
  h.Frames(1);
  EXPECT_TRUE(drawn("Gate 0 L Label"));
  EXPECT_TRUE(drawn("Gate 0 R Label"));
  for (const char* far : {"Gate 1 L Label", "Gate 2 R Label", "Gate 3 L Label"})
    EXPECT_FALSE(drawn(far)) << far;
  StartChallenge();
  ASSERT_TRUE(h.RunUntil([&] { return drawn("Gate 1 L Label"); }, 20));
  EXPECT_GT(player->GetTransform().Position().z, 12) << "after passing the first pair";
  EXPECT_FALSE(drawn("Gate 3 L Label"));
  // The pair left behind says nothing more: its labels would stand at the screen's bottom.
  h.Seconds(MultiplyMultiplier::kLabelFadeSeconds + 0.1);
  EXPECT_FALSE(h.IsShown("Gate 0 L Label"));
  EXPECT_FALSE(h.IsShown("Gate 0 R Label"));
  EXPECT_TRUE(drawn("Gate 1 L Label") && h.IsShown("Gate 1 L Label"));
}

TEST_F(RunnerTest, ThePlayerRunsOnItsOwnAndADragSteersItWithinTheTrack) {
  Vec3 start = player->GetTransform().Position();
  h.Seconds(1.0);
  EXPECT_EQ(player->GetTransform().Position(), start) << "before the start";
  StartChallenge();
  Vec3 from = player->GetTransform().Position();
  h.Seconds(1.0);
  EXPECT_NEAR(player->GetTransform().Position().z - from.z, 3.0f, 0.07f);

  Vec2 finger{540, 1500};
  h.engine.Input().Press(0, finger);
  h.Frames(1);
  float x = player->GetTransform().Position().x;
  float moved = 0;
  for (int i = 0; i < 3 && moved == 0; ++i) {
    finger.x += 100;
    h.engine.Input().Move(0, finger);
    h.Frames(1);
    moved = player->GetTransform().Position().x - x;
  }
  float steps = moved / (100 * 0.0048481f);
  EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "once per physics step of the frame";
  EXPECT_GE(steps, 1);
  for (int i = 0; i < 40; ++i) {
    finger.x -= 200;
    h.engine.Input().Move(0, finger);
    h.Frames(1);
  }
  EXPECT_FLOAT_EQ(player->GetTransform().Position().x, -2);
  h.engine.Input().Release(0, finger);
  h.Frames(1);
}

TEST_F(RunnerTest, ThePlayerAtTheFinishLineWinsAndTheCrowdStops) {
  game->AddAIs(5);
  StartChallenge();
  h.Seconds(0.5);
  Vec3 finish = h.Find("FinishLine")->GetTransform().Position();
  player->GetTransform().SetPosition(finish - Vec3(0, 0, 0.6f));
  ASSERT_TRUE(h.RunUntil([&] { return !h.Of("end").empty(); }, 1));
  EXPECT_TRUE(game->gameEnded);
  EXPECT_EQ(h.Texts("end", "fail"), std::vector<std::string>{"false"});
  Vec3 ran = player->GetTransform().Position();
  Vec3 follower = game->spawnedAI.back()->GetTransform().Position();
  h.Seconds(1.0);
  EXPECT_EQ(player->GetTransform().Position(), ran);
  EXPECT_EQ(game->spawnedAI.back()->GetTransform().Position(), follower);
  h.Seconds(1.5);
  EXPECT_TRUE(h.IsShown("WinScreen"));
}

}  // namespace
}  // namespace bf

namespace bf {
namespace {

// The textbook slerp of two positions about the origin, in double precision.
glm::dvec3 ReferenceSlerp(glm::dvec3 a, glm::dvec3 b, double t) {
  double la = glm::length(a), lb = glm::length(b);
  glm::dvec3 ua = a / la, ub = b / lb;
  double angle = std::acos(std::clamp(glm::dot(ua, ub), -1.0, 1.0));
  glm::dvec3 direction =
      (std::sin((1 - t) * angle) * ua + std::sin(t * angle) * ub) / std::sin(angle);
  return glm::normalize(direction) * (la + (lb - la) * t);
}

// The direction turns from a towards b and the length goes from one to the other, as the
// textbook formula says, from small steps to whole turns, near and far from the origin.
TEST(SlerpPositionsTest, TurnsTheDirectionAndInterpolatesTheLength) {
  struct Case {
    Vec3 a, b;
    float t;
  };
  for (Case c : {Case{{1, 0, 2}, {-1.5f, 0, 9}, 0.04f}, Case{{0.2f, 0, -3}, {2, 0, 40}, 0.04f},
                 Case{{1, 0, 0}, {0, 0, 1}, 0.5f}, Case{{3, 1, 0}, {-2, 0, 0.5f}, 0.9f},
                 Case{{-2, 0, 70}, {1.9f, 0, 75}, 0.04f}}) {
    Vec3 got = SlerpPositions(c.a, c.b, c.t);
    glm::dvec3 want = ReferenceSlerp(glm::dvec3(c.a), glm::dvec3(c.b), c.t);
    EXPECT_NEAR(got.x, want.x, 1e-4 * glm::length(want)) << c.a.x << "," << c.a.z;
    EXPECT_NEAR(got.y, want.y, 1e-4 * glm::length(want));
    EXPECT_NEAR(got.z, want.z, 1e-4 * glm::length(want));
  }
  // Ends and degenerate cases: the same direction, a point at the origin.
  EXPECT_EQ(SlerpPositions({0, 0, 2}, {0, 0, 6}, 0.5f), Vec3(0, 0, 4));
  EXPECT_EQ(SlerpPositions({0, 0, 0}, {0, 0, 6}, 0.5f), Vec3(0, 0, 3));
}

// The slerp as the library's arc cosine, sine and cosine give it in floats: what the crowd
// ran on before its own polynomial forms.
Vec3 LibrarySlerp(const Vec3& a, const Vec3& b, float t) {
  float la = glm::length(a), lb = glm::length(b);
  Vec3 ua = a / la, ub = b / lb;
  float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  float angle = std::acos(cosine);
  float length = la + (lb - la) * t;
  if (angle < 1e-5f) return ua * length;
  float sine = std::sqrt(1 - cosine * cosine);
  Vec3 direction =
      (sine * std::cos(t * angle) - cosine * std::sin(t * angle)) * ua + std::sin(t * angle) * ub;
  return glm::normalize(direction) * length;
}

// Followers chasing a weaving runner down the track and on to its end for a minute of physics
// steps, from behind, beside and across the origin, as FollowPlayer steps them: each one's path
// stays within a thousandth of a unit of the path the library's functions give.
TEST(SlerpPositionsTest, AFollowersPathOverARunStaysOnTheLibrarysPath) {
  constexpr float kStep = 2 * 0.02f;
  for (Vec3 start : {Vec3{0.5f, 0, -2}, Vec3{-3, 0, 1}, Vec3{0.05f, 0, -0.4f}, Vec3{2, 0.3f, 8}}) {
    Vec3 fast = start, library = start;
    float worst = 0;
    for (int step = 0; step < 3000; ++step) {
      Vec3 target{1.6f * std::sin(step * 0.013f), 0, std::min(-1 + step * 0.11f, 85.0f)};
      if (glm::distance(fast, target) > FollowPlayer::kNear)
        fast = SlerpPositions(fast, target, kStep);
      if (glm::distance(library, target) > FollowPlayer::kNear)
        library = LibrarySlerp(library, target, kStep);
      worst = std::max(worst, glm::distance(fast, library));
    }
    EXPECT_LT(worst, 1e-3f) << start.x << "," << start.z;
  }
}

// A follower straight across the origin from its target has no plane to turn in: it goes
// straight rather than to a position that is not a number.
TEST(SlerpPositionsTest, OppositePositionsGoStraight) {
  Vec3 got = SlerpPositions({0, 0, -0.5f}, {0, 0, 2}, 0.04f);
  EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y) && std::isfinite(got.z));
  EXPECT_NEAR(got.z, -0.5f + 2.5f * 0.04f, 1e-5f);
}

bool SameBits(const Vec3& a, const Vec3& b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// A crowd's slerps done together are each one's alone to the bit, in whichever lane and
// whichever case it falls: a turn, a chase straight along the direction from the origin, a
// point at the origin, opposite directions, a turn past the series' reach, and a count that
// leaves some over the lanes.
TEST(SlerpPositionsTest, ACrowdsSlerpsDoneTogetherAreEachOnesAlone) {
  std::vector<Vec3> from{{1, 0, 2},     {0.31f, 0, 40}, {0, 0, 0},        {0, 0, 2},
                         {0, 0, -0.5f}, {1, 0, 0},      {-2, 0, 70},      {0.2f, 0, -3},
                         {3, 1, 0},     {0, 0, 5},      {0.05f, 0, -0.4f}};
  std::vector<Vec3> to{{-1.5f, 0, 9}, {0.32f, 0, 41}, {0, 0, 3},      {0, 0, 0},
                       {0, 0, 2},     {0, 0, 1},      {1.9f, 0, 75},  {2, 0, 40},
                       {-2, 0, 0.5f}, {0, 0, 6},      {0.4f, 0, 0.3f}};
  std::mt19937 draw(7);
  std::uniform_real_distribution<float> across(-3, 3), along(-5, 90);
  for (int i = 0; i < 400; ++i) {
    from.push_back({across(draw), 0.4f, along(draw)});
    to.push_back({across(draw), 0.4f, along(draw)});
  }
  for (float t : {0.04f, 0.5f, 0.9f}) {
    std::vector<Vec3> together(from.size());
    SlerpPositions(from, to, t, together);
    for (size_t i = 0; i < from.size(); ++i) {
      Vec3 alone = SlerpPositions(from[i], to[i], t);
      EXPECT_TRUE(SameBits(together[i], alone))
          << "t " << t << " case " << i << ": " << together[i].x << "," << together[i].z
          << " against " << alone.x << "," << alone.z;
    }
  }
}

// The crowd steered together ends each physics step where every follower's own update would
// have put it: chasing a target, close enough to stay, without a target, at the origin, chasing
// another follower, a follower gone from the crowd's list.
TEST(CrowdSteeringTest, TheCrowdMovesAsEachFollowersOwnUpdateWouldMoveIt) {
  struct Case {
    Vec3 at;
    int target;  // a marker, another follower (-2 - index), or none (-1)
  };
  std::vector<Vec3> markers{{-1.5f, 0, 9}, {0.32f, 0, 41}, {0, 0, 0}, {1.2f, 0, 1}, {0, 0, 2}};
  std::vector<Case> cases{{{1, 0, 2}, 0},     {{0.31f, 0, 40}, 1}, {{0, 0, 0}, 4},
                          {{0, 0, 2}, 2},     {{1, 0, 1}, 3},      {{4, 0, 4}, -1},
                          {{0, 0, -0.5f}, 4}, {{2, 0, 30}, -2},    {{-2, 0, 25}, -3},
                          {{0.5f, 0, 41}, 1}, {{3, 0, 8}, 0}};
  test::PhysicsScene scene;
  std::vector<SceneObject*> marks;
  for (const Vec3& m : markers) {
    marks.push_back(&scene.engine.CreateObject("Marker"));
    marks.back()->GetTransform().SetPosition(m);
  }
  // Two crowds alike: one steered together, the other follower by follower.
  std::vector<Ref<FollowPlayer>> crowds[2];
  for (auto& crowd : crowds) {
    for (const Case& c : cases) {
      SceneObject& o = scene.engine.CreateObject("Follower");
      o.GetTransform().SetPosition(c.at);
      o.Add<Rigidbody>().isKinematic = true;
      crowd.emplace_back(&o.Add<FollowPlayer>());
    }
    for (size_t i = 0; i < cases.size(); ++i) {
      int target = cases[i].target;
      SceneObject* to = target >= 0    ? marks[static_cast<size_t>(target)]
                        : target == -1 ? nullptr
                                       : &crowd[static_cast<size_t>(-2 - target)]->Object();
      crowd[i]->Target = Ref<SceneObject>(to);
    }
    crowd.insert(crowd.begin() + 5, Ref<FollowPlayer>());
  }
  scene.Frames(1);
  CrowdSteering steering;
  for (int step = 0; step < 3; ++step) {
    steering.Step(crowds[0]);
    for (const Ref<FollowPlayer>& follower : crowds[1])
      if (follower) follower->NewFixedUpdate();
    scene.StepOnce();
    for (size_t i = 0; i < crowds[0].size(); ++i) {
      if (!crowds[0][i]) continue;
      Vec3 together = crowds[0][i]->GetTransform().Position();
      Vec3 alone = crowds[1][i]->GetTransform().Position();
      EXPECT_TRUE(SameBits(together, alone)) << "step " << step << " follower " << i;
    }
  }
  EXPECT_EQ(crowds[0][5 + 1]->GetTransform().Position(), Vec3(4, 0, 4)) << "no target: stays";
  EXPECT_EQ(crowds[0][4]->GetTransform().Position(), Vec3(1, 0, 1)) << "near enough: stays";
  EXPECT_NE(crowds[0][0]->GetTransform().Position(), Vec3(1, 0, 2)) << "chasing: moves";
}

}  // namespace
}  // namespace bf
