/*
 * Keeps the crowd in one list, oldest first, and has each change work on its back end. Gates call
 * SpawnAIs, which turns the gate's kind into a number of followers to add or remove; each physics
 * step steers whoever is in the list; MoveAIsTo takes followers off it and tweens them to the
 * zone's points. Setting gameEnded stops the steering here and the player's own movement.
 */
#include "minigames/multiply_runner/multiply_game.h"

#include <string>

#include "flow/lose_reasons.h"
#include "flow/text_format.h"
#include "minigames/multiply_runner/follow_player.h"
#include "minigames/multiply_runner/multiply_game_player.h"
#include "platform/anim/animator.h"
#include "platform/core/require.h"
#include "platform/tween/tween_service.h"
#include "services/game_sounds.h"

namespace bf {

namespace {
constexpr float kSpendSeconds = 1.0f;
constexpr float kSpawnSpread = 3.0f;
constexpr int kSameTargetCopies = 6;

void StartRunning(SceneObject* object) {
  if (auto* a = object ? object->Get<Animator>() : nullptr) a->SetBool("running", true);
}
}  // namespace

void MultiplyGame::OnFirstFrame() {
  if (SceneObject* first = Require(*this, AI, "AI"))
    spawnedAI.emplace_back(first->Get<FollowPlayer>());
}

void MultiplyGame::StartGame() {
  if (auto* player = FindByType<MultiplyGamePlayer>()) StartRunning(&player->Object());
  StartRunning(AI.Get());
}

void MultiplyGame::OnPhysicsStep() {
  if (gameEnded || !IsChallengeRunning()) return;
  // Each follower's NewFixedUpdate, the crowd's slerps done together.
  steering_.Step(spawnedAI);
}

void MultiplyGame::SpawnAIs(MultiplyMultiplierEnum MType, float value) {
  int n = static_cast<int>(spawnedAI.size());
  bool grows = MType == MultiplyMultiplierEnum::Add || MType == MultiplyMultiplierEnum::Multiply;
  Sound(grows ? sounds::kGateUp : sounds::kGateDown);
  switch (MType) {
    case MultiplyMultiplierEnum::Divide:
      // The fraction is cut off: by 2, 7 followers lose 3 and keep 4.
      RemoveXAIs(static_cast<int>(static_cast<float>(n) / value));
      break;
    case MultiplyMultiplierEnum::Add:
      AddAIs(static_cast<int>(value));
      break;
    case MultiplyMultiplierEnum::Remove:
      RemoveXAIs(static_cast<int>(value));
      break;
    case MultiplyMultiplierEnum::Multiply:
      // AddAIs takes the growth, not the new size: 5 followers times 3 add 10.
      AddAIs(static_cast<int>(static_cast<float>(n) * value - static_cast<float>(n)));
      break;
  }
}

void MultiplyGame::AddAIs(int nmb) {
  SceneObject* first = Require(*this, AI, "AI");
  auto* player = FindByType<MultiplyGamePlayer>();
  if (!first || !player || !AITemplate.build) return;
  auto* firstFollower = first->Get<FollowPlayer>();
  for (int i = 0; i < nmb; ++i) {
    Vec3 at{GetRandom().InsideUnitSphere().x * kSpawnSpread, first->GetTransform().Position().y,
            player->GetTransform().Position().z - GetRandom().Range(0.25f, 1.25f)};
    Log("(" + FormatFloat(at.x) + ", " + FormatFloat(at.y) + ", " + FormatFloat(at.z) + ")");
    SceneObject& copy = GetEngine().Instantiate(AITemplate, at, kIdentityRotation);
    auto* follower = copy.Get<FollowPlayer>();
    if (!follower) continue;
    SceneObject* target = nullptr;
    // The first six copies of a call share the first follower's target; later ones trail a random
    // follower already in the list, so an older one. Since removal starts at the newest, a target
    // stays in the list at least as long as those behind it.
    if (i >= kSameTargetCopies) target = GetRandomPoint(&copy);
    if (!target && firstFollower) target = firstFollower->Target.Get();
    follower->Target = Ref<SceneObject>(target);
    spawnedAI.emplace_back(follower);
  }
}

void MultiplyGame::RemoveXAIs(int val) {
  int n = static_cast<int>(spawnedAI.size());
  if (val <= 0) return;
  // With 5 followers and 9 to remove, 4 go and index 0 stays; an empty crowd gives -1, and the
  // loop below doesn't run.
  if (n <= val) val = n - 1;
  // Backwards, so each erase takes the last entry and no remaining index shifts.
  for (int i = n - 1; i >= n - val; --i) {
    Log(std::to_string(i));
    if (FollowPlayer* follower = spawnedAI[static_cast<size_t>(i)].Get())
      follower->Object().SetActive(false);
    spawnedAI.erase(spawnedAI.begin() + i);
  }
}

SceneObject* MultiplyGame::GetRandomPoint(const SceneObject* tr) {
  // A crowd of nothing but `tr` has no one else to follow; the draw would never end.
  bool other = false;
  for (const Ref<FollowPlayer>& ref : spawnedAI)
    other = other || (ref && &ref->Object() != tr);
  if (!other) return nullptr;
  for (;;) {
    int i = GetRandom().Range(0, static_cast<int>(spawnedAI.size()));
    FollowPlayer* drawn = spawnedAI[static_cast<size_t>(i)].Get();
    if (drawn && &drawn->Object() != tr) return &drawn->Object();
  }
}

void MultiplyGame::MoveAIsTo(SceneObject& tr) {
  // The crowd charges the zone.
  Sound(sounds::kCrowd);
  std::vector<Ref<SceneObject>> points;
  for (SceneObject* point : tr.Children())
    points.emplace_back(point);
  // The tweens finish a second from now, when the manager, point or follower may be gone, so the
  // callbacks hold Refs and check them.
  Ref<MultiplyGame> self(this);
  for (const Ref<SceneObject>& point : points) {
    if (!point) continue;
    Vec3 at = point->GetTransform().Position();
    if (!spawnedAI.empty()) {
      Ref<FollowPlayer> newest = spawnedAI.back();
      spawnedAI.pop_back();
      FollowPlayer* follower = newest.Get();
      if (!follower) continue;
      // It stops following and is no longer driven.
      follower->enabled = false;
      Ref<SceneObject> body(follower->Object());
      GetTweens().Move(follower->Object(), at, kSpendSeconds).OnComplete([self, point, body] {
        if (!self) return;
        for (const Ref<SceneObject>& gone : {point, body})
          if (gone) self->GetEngine().Destroy(*gone);
      });
      continue;
    }
    // The crowd is empty with a point still open: 12 followers on 30 points leave the thirteenth
    // to the player. If the followers suffice, the loop just ends and the run goes on towards the
    // finish.
    auto* player = FindByType<MultiplyGamePlayer>();
    if (!player) {
      EndChallenge(true, lose_reason::kCrowdRanOut);
      return;
    }
    // Set before the tween starts: otherwise the player's physics step would keep writing its
    // position against the tween. The challenge itself ends only when the tween completes.
    gameEnded = true;
    Ref<SceneObject> runner(player->Object());
    GetTweens().Move(player->Object(), at, kSpendSeconds).OnComplete([self, point, runner] {
      if (!self) return;
      for (const Ref<SceneObject>& gone : {runner, point})
        if (gone) self->GetEngine().Destroy(*gone);
      self->EndChallenge(true, lose_reason::kCrowdRanOut);
    });
    return;
  }
}

}  // namespace bf
