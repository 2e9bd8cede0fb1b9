#include "minigames/tug_of_war/tug_of_war_scene.h"

#include <string>

#include "characters/figure_animations.h"
#include "flow/timer_ui_controller.h"
#include "minigames/shared/push_game_trigger.h"
#include "minigames/shared/zone_contestants.h"
#include "minigames/tug_of_war/pull_string_game_manager.h"
#include "minigames/tug_of_war/tug_of_war_strategy.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "scenes/figure.h"
#include "scenes/hud_widgets.h"
#include "scenes/scene_parts.h"
#include "ui/force_bar.h"

namespace bf {

namespace {

// The gap runs along x from -kGap to +kGap. The opponents stand at +x, which the camera,
// looking along -z, shows on the left; a good pull moves everything by -1, dragging them
// towards the gap.
constexpr float kGap = 1.0f;
// The teams' members from the middle, the first nearest the gap: one pull apart, so that
// three pulls one way catch a whole team (the player, at the back, last).
constexpr float kFromMiddle[] = {1.5f, 2.5f, 3.5f};
// A stop in this band of the bar's 0 to 60 pulls the right way: about a fifth of a sweep.
constexpr Vec2 kGoodZone{40, 52};
constexpr float kHands = 0.95f;

constexpr Color kSky{0.66f, 0.84f, 0.96f, 1};
constexpr Color kGround{0.55f, 0.68f, 0.42f, 1};
constexpr Color kPit{0.1f, 0.08f, 0.14f, 1};
constexpr Color kRope{0.86f, 0.74f, 0.5f, 1};
constexpr Color kOpponentSuit{0.78f, 0.22f, 0.2f, 1};

// The contestant's stretch of the rope: from its hands towards the gap, `length` long.
void HoldRope(Engine& e, SceneObject& contestant, float length) {
  SceneObject& rope = e.CreateObject("Rope", &contestant);
  rope.GetTransform().SetLocalPosition({0, kHands, 0.25f + length / 2});
  rope.GetTransform().SetLocalEulerAngles({90, 0, 0});
  rope.GetTransform().SetLocalScale({0.07f, length, 0.07f});
  rope.Add<Renderer>(Primitive::Cylinder, kRope);
}

// A zone along one edge of the gap (side -1 or +1): whoever's middle passes the edge is in.
PushGameTrigger& EdgeZone(Engine& e, const char* name, float side) {
  SceneObject& zone = e.CreateObject(name);
  constexpr float kWidth = kGap - 0.3f;
  zone.GetTransform().SetPosition({side * kWidth / 2, -1.5f, 0});
  zone.Add<BoxCollider>(Vec3(kWidth, 9, 4)).isTrigger = true;
  return zone.Add<PushGameTrigger>();
}

void BuildTugOfWarScene(Engine& e) {
  parts::MainCamera(e, {0, 3.6f, 13}, {13, 180, 0}, kSky);
  for (float side : {-1.0f, 1.0f})
    parts::Ground(e, {side * (kGap + 6), -0.4f, 0}, {12, 0.8f, 5}, kGround);
  parts::Ground(e, {0, -10, 0}, {30, 1, 10}, kPit).Add<BoxCollider>();

  TimerUIController& timer = parts::Hud(e, "Tap in the green to pull!");
  SceneObject& hud = *timer.Object().Parent();
  ForceBar& bar = parts::ForceBarGauge(e, hud, kGoodZone);

  SceneObject& managerObject = e.CreateObject("PullStringGameManager");
  PullStringGameManager& manager = managerObject.Add<PullStringGameManager>();
  manager.timer = Ref<TimerUIController>(timer);
  manager._forceBar = Ref<ForceBar>(bar);

  auto animations = figure::MakeAnimations();
  // Each side faces the other across the gap: the opponents -x, the player's team +x.
  auto place = [&](SceneObject& contestant, float x, int index) {
    float side = x > 0 ? 1.0f : -1.0f;
    contestant.GetTransform().SetPosition({x, 0, 0});
    contestant.GetTransform().SetEulerAngles({0, -side * 90, 0});
    HoldRope(e, contestant, index == 0 ? kFromMiddle[0] - 0.25f : 1.0f);
    contestant.Get<Animator>()->Play("Pulling");
    MakeZoneContestant(contestant);
  };
  for (int i = 0; i < 3; ++i) {
    parts::FigureLook look = parts::ContestantLook(i + 3);
    look.suit = kOpponentSuit;
    SceneObject& opponent = parts::Figure(
        e, {.name = "AI " + std::to_string(i + 1), .look = look, .animations = animations});
    place(opponent, kFromMiddle[i], i);
    manager._leftSide.emplace_back(opponent);
  }
  // The player anchors the team at the back: entry 0 of the team, the last to be dragged in.
  SceneObject& player = parts::Character(e, {0, 0, 0}, 1.0f, animations);
  player.SetName("Player");
  place(player, -kFromMiddle[2], 2);
  manager._rightSide.emplace_back(player);
  for (int i = 1; i >= 0; --i) {
    SceneObject& mate = parts::Figure(e, {.name = "Player " + std::to_string(3 - i),
                                          .look = parts::ContestantLook(i + 1),
                                          .animations = animations});
    place(mate, -kFromMiddle[i], i);
    manager._rightSide.emplace_back(mate);
  }
  manager._triggersCollider.emplace_back(EdgeZone(e, "EdgeZoneOpponents", 1));
  manager._triggersCollider.emplace_back(EdgeZone(e, "EdgeZonePlayers", -1));

  parts::Closing(e, {0, 2.5f, 0});
}

}  // namespace

GameScene TugOfWarScene() {
  return {"TugOfWar", BuildTugOfWarScene, PlayedBy<TugOfWarStrategy>()};
}

}  // namespace bf
