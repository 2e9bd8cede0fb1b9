/*
 * Runs the tapping contest frame by frame: a tap raises the force and moves the line, frames
 * without one drain it, and once it is spent the line moves back. The zones report bodies to
 * CheckSide, which counts down the side they belong to and calls EndGame when a side is empty.
 * Taps have no force until StartGame has run, and gameEnded stops the movement.
 */
#include "minigames/push_off/push_game_manager.h"

#include <algorithm>

#include "flow/lose_reasons.h"
#include "minigames/shared/push_game_trigger.h"
#include "minigames/shared/zone_contestants.h"
#include "platform/core/require.h"
#include "platform/input/input_state.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "ui/ui_manager.h"

namespace bf {

Ref<PushGameManager> PushGameManager::Instance;

namespace {
// A tap adds 0.2 and the drain takes 0.5 a second, so one tap lasts 0.4 s and the force grows only
// above 2.5 taps a second.
constexpr float kForcePerTap = 0.2f;
constexpr float kFullForce = 1.0f;
constexpr float kDrainPerSecond = 0.5f;
constexpr const char* kDirection = "direction";
}  // namespace

void PushGameManager::OnCreate() {
  Instance = Ref<PushGameManager>(this);
  // The zones must be listed by now, since this is the one place where they are tied to CheckSide.
  for (const Ref<PushGameTrigger>& zone : _triggersCollider)
    if (PushGameTrigger* z = zone.Get())
      z->OnColliderEnterAction = Bound(this, &PushGameManager::CheckSide);
}

void PushGameManager::OnFirstFrame() {
  // The counts are taken from the lists once, so both teams must be complete before the first
  // frame.
  rightSideLeft = static_cast<int>(RightSide.size());
  leftSideLeft = static_cast<int>(LeftSide.size());
}

void PushGameManager::StartGame() {
  gameStarted = true;
  if (auto* ui = FindByType<UIManager>()) ui->ActivateMenu(UIManager::kHud, UIManager::kStartMenu);
  SetPushing(RightSide, true);
  SetPushing(LeftSide, true);
}

void PushGameManager::OnFrame() {
  if (gameEnded || !IsChallengeRunning()) return;
  const float n = static_cast<float>(normalDirection);
  const float dt = GetClock().DeltaTime();
  Image* fill = Require(*this, forceFill, "forceFill");

  if (GetInput().GetPressDown()) {
    if (!gameStarted) {
      Log("Lol");
      return;
    }
    Log("Adding force");
    float v = n;
    // The limit is tested before the addition, so the force can pass 1: from 0.9 a tap gives 1.1.
    // The next tap then adds nothing and moves the line at the plain speed of 1.
    if (speed < kFullForce) {
      speed += kForcePerTap;
      Haptic("medium");
      if (fill) fill->fillAmount = speed;
      v = speed * n;
    }
    MoveLine(v, dt);
    return;
  }

  if (!gameStarted) return;
  Log("Removing force");
  if (speed > 0) {
    // The last step can take the force slightly below zero; the next frame without a tap then goes
    // on to the push back.
    speed -= kDrainPerSecond * dt;
    if (fill) fill->fillAmount = speed;
    MoveLine(speed * n, dt);
    return;
  }
  // The force is spent: the opponents push back. Their lean is set once, when the push turns.
  SceneObject* first = RightSide.empty() ? nullptr : RightSide.front().Get();
  Animator* lead =
      first ? Require(*this, first->Get<Animator>(), "the Animator of a contestant") : nullptr;
  // The first member of RightSide stands for everyone, because the lean of both teams is set
  // together. A null lead skips only the lean; the line still moves.
  if (lead && lead->GetFloat(kDirection) != -n) {
    SetDirection(RightSide, -n);
    SetDirection(LeftSide, n);
  }
  for (const auto* side : {&RightSide, &LeftSide})
    for (const Ref<SceneObject>& member : *side)
      if (SceneObject* m = member.Get()) MoveX(*m, -n * dt);
  if (SceneObject* board = wall.Get()) MoveX(*board, -n * dt);
}

void PushGameManager::MoveLine(float v, float dt) {
  SetDirection(RightSide, v);
  for (const Ref<SceneObject>& member : RightSide)
    if (SceneObject* m = member.Get()) MoveX(*m, v * dt);
  SetDirection(LeftSide, -v);
  for (const Ref<SceneObject>& member : LeftSide)
    if (SceneObject* m = member.Get()) MoveX(*m, v * dt);
  if (SceneObject* board = wall.Get()) MoveX(*board, v * dt);
}

void PushGameManager::CheckSide(SceneObject& go) {
  // Each contestant falls once, whichever zones it passes through afterwards.
  if (std::find(fallen.begin(), fallen.end(), &go) != fallen.end()) return;
  // Recorded before the teams are searched, so a second report of the same body stops above and
  // cannot lower a count twice.
  fallen.emplace_back(go);
  // A member of `team` has fallen: it drops, and the last of the team to fall ends the
  // challenge. The first side emptied decides: falls after that only drop.
  auto fell = [this, &go](const std::vector<Ref<SceneObject>>& team, int& standing,
                          const char* line, bool opponents) {
    if (std::find(team.begin(), team.end(), &go) == team.end()) return;
    if (auto* body = go.Get<Rigidbody>()) body->isKinematic = false;
    // With three members the count runs 2, 1, 0, and only the third fall gets past this line.
    // After the end the count is no longer touched, so the side that still stands keeps a count
    // above zero for EndGame to tell them apart.
    if (gameEnded || --standing > 0) return;
    Log(line);
    gameEnded = true;
    won = opponents;
    EndGame(opponents);
  };
  fell(RightSide, rightSideLeft, "Lose", false);
  fell(LeftSide, leftSideLeft, "Win", true);
}

void PushGameManager::EndGame(bool opponentsFell) {
  if (leftSideLeft == 0) SetPushing(LeftSide, false);
  if (rightSideLeft == 0) SetPushing(RightSide, false);
  // The first argument is true when the player's team was pushed off, the opposite of
  // opponentsFell.
  EndChallenge(!opponentsFell, lose_reason::kPushedOff);
}

void PushGameManager::SetPushing(const std::vector<Ref<SceneObject>>& side, bool pushing) {
  ForEachAnimator(*this, side, [&](Animator& a) { a.SetBool(animationName, pushing); });
}

void PushGameManager::SetDirection(const std::vector<Ref<SceneObject>>& side, float direction) {
  ForEachAnimator(*this, side, [direction](Animator& a) { a.SetFloat(kDirection, direction); });
}

void PushGameManager::MoveX(SceneObject& object, float dx) {
  Transform& t = object.GetTransform();
  Vec3 p = t.Position();
  // Only x changes. Fallen members stay in the lists and still slide with the line, and their
  // height is left to the physics.
  p.x += dx;
  t.SetPosition(p);
}

}  // namespace bf
