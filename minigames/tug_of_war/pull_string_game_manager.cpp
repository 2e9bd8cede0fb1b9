#include "minigames/tug_of_war/pull_string_game_manager.h"

#include <algorithm>
#include <string>

#include "flow/lose_reasons.h"
#include "minigames/shared/push_game_trigger.h"
#include "minigames/shared/zone_contestants.h"
#include "platform/core/require.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_service.h"
#include "services/game_sounds.h"
#include "ui/force_bar.h"

namespace bf {

namespace {
constexpr float kPullSeconds = 1.0f;
}  // namespace

void PullStringGameManager::OnFirstFrame() {
  for (const Ref<PushGameTrigger>& zone : _triggersCollider) {
    if (PushGameTrigger* z = zone.Get())
      z->OnColliderEnterAction = Bound(this, &PullStringGameManager::OnPlayerEnteredTrigger);
    Log("Adding");
  }
}

void PullStringGameManager::EnableForceBar() {
  // A pull that ends after the challenge has ended starts no bar.
  if (!IsChallengeRunning()) return;
  for (const auto* side : {&_leftSide, &_rightSide})
    ForEachAnimator(*this, *side, [](Animator& a) { a.EnterPlayback(); });
  ForceBar* bar = Require(*this, _forceBar, "_forceBar");
  if (!bar) return;
  bar->Object().SetActive(true);
  bar->StartBar(Bound(this, &PullStringGameManager::PullRope));
}

void PullStringGameManager::PullRope(bool good) {
  const float offset = good ? -1.0f : 1.0f;
  // A slip is the same rope, lower.
  Sound(sounds::kRopePull, good ? 1.0f : 0.75f);
  TweenService& tweens = GetTweens();
  for (const auto* side : {&_leftSide, &_rightSide}) {
    ForEachAnimator(*this, *side, [](Animator& a) { a.LeavePlayback(); });
    for (const Ref<SceneObject>& member : *side)
      if (SceneObject* m = member.Get())
        tweens.MoveX(*m, m->GetTransform().Position().x + offset, kPullSeconds);
  }
  if (Camera* camera = Camera::Main(GetEngine())) {
    SceneObject& view = camera->Object();
    tweens.MoveX(view, view.GetTransform().Position().x + offset, kPullSeconds);
  }
  GetTweens().DelayedCall(Object(), kPullSeconds,
                          Bound(this, &PullStringGameManager::EnableForceBar));
}

void PullStringGameManager::OnPlayerEnteredTrigger(SceneObject& go) {
  if (std::find(alreadyOnTrigger.begin(), alreadyOnTrigger.end(), &go) != alreadyOnTrigger.end())
    return;
  alreadyOnTrigger.emplace_back(go);
  if (auto* body = go.Get<Rigidbody>()) body->isKinematic = false;
  Log("Calling it double time");
  // Once the challenge has ended (its timer too), a pull still under way carries contestants
  // over the edge: they fall, and decide nothing.
  if (!IsChallengeRunning()) return;
  auto isMember = [&go](const std::vector<Ref<SceneObject>>& side) {
    return std::find(side.begin(), side.end(), &go) != side.end();
  };
  if (isMember(_leftSide)) {
    ++enemiesDown;
    Log("Enemies down" + std::to_string(enemiesDown));
    if (enemiesDown == static_cast<int>(_leftSide.size())) {
      Log("I've won the game");
      StopBar();
      EndChallenge(false);
    }
  } else if (!_rightSide.empty() && _rightSide.front() == &go) {
    Log("I've lost the game");
    StopBar();
    EndChallenge(true, lose_reason::kPulledIn);
  }
}

void PullStringGameManager::StopBar() {
  ForceBar* bar = Require(*this, _forceBar, "_forceBar");
  if (!bar) return;
  // Without its callback the stop reports nothing: a sweep under way at the end pulls no
  // more and starts no bar after it.
  bar->_onBarStop = nullptr;
  bar->StopAndGetValue();
}

}  // namespace bf
