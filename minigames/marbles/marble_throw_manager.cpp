#include "minigames/marbles/marble_throw_manager.h"

#include <algorithm>

#include "flow/lose_reasons.h"
#include "flow/text_format.h"
#include "minigames/shared/push_game_trigger.h"
#include "platform/core/require.h"
#include "platform/input/input_state.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "services/game_sounds.h"

namespace bf {

namespace {
constexpr float kFirstLook = 0.5f;
// Squared speed below which a marble counts as stopped: 0.1 units per second.
constexpr float kStoppedSquaredSpeed = 0.01f;
// A touch shorter than this throws as hard as one this long: a sixtieth of a second, a frame
// of a phone's screen. Without it a touch of one frame at a high frame rate would throw the
// marble hundreds of units a second, through the lane's walls.
constexpr float kShortestTouch = 1.0f / 60;
// A spent marble this close to the spot would be inside the next one.
constexpr float kSpotClearance = 0.6f;
}  // namespace

void MarbleThrowManager::OnFirstFrame() {
  marblesLeft = static_cast<int>(_marblesUI.size());
  thrown_.reserve(_marblesUI.size());
  SpawnMarble();
  if (PushGameTrigger* target = Require(*this, _trigger, "_trigger")) {
    // Beside whatever the zone already reports to.
    auto earlier = target->OnColliderEnterAction;
    auto enter = Bound(this, &MarbleThrowManager::OnMarbleEnter);
    target->OnColliderEnterAction = [earlier, enter](SceneObject& go) {
      if (earlier) earlier(go);
      enter(go);
    };
  }
}

void MarbleThrowManager::SpawnMarble() {
  SceneObject& marble = GetEngine().Instantiate(_marbleTemplate, kMarbleSpot, kIdentityRotation);
  ballRb = Ref<Rigidbody>(Require(*this, marble.Get<Rigidbody>(), "the Rigidbody of a marble"));
  marbleThrown_ = false;
}

void MarbleThrowManager::OnFrame() {
  bool running = IsChallengeRunning();
  bool sawRunning = wasRunning_;
  wasRunning_ = running;
  if (!running || marblesLeft <= 0) return;
  InputState& input = GetInput();
  if (input.TouchCount() == 0) return;
  const Touch& touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Began && sawRunning) {
    touchTimeStart = static_cast<float>(GetClock().Time());
    touchStartSeen_ = true;
  }
  if (touch.phase != TouchPhase::Ended) return;
  bool seen = touchStartSeen_;
  touchStartSeen_ = false;
  // A touch begun before the challenge ran has no length; a marble still rolling is no
  // longer the player's to throw.
  if (!seen || marbleThrown_) return;
  touchTimeFinish = static_cast<float>(GetClock().Time());
  timeInterval = touchTimeFinish - touchTimeStart;
  Throw();
}

void MarbleThrowManager::Throw() {
  if (Rigidbody* body = ballRb.Get()) {
    body->isKinematic = false;
    body->AddForce({0, 0, throwForceInZ / std::max(timeInterval, kShortestTouch)});
  }
  Sound(sounds::kMarbleRoll);
  marbleThrown_ = true;
  thrown_.push_back(ballRb);
  int used = static_cast<int>(_marblesUI.size()) - marblesLeft;
  if (Image* icon = _marblesUI[static_cast<size_t>(used)].Get())
    if (SceneObject* marble = icon->Object().Child(0)) marble->SetActive(false);
  --marblesLeft;
  nextMarble = StartRoutine(WaitUntilNewMarble());
}

Routine MarbleThrowManager::WaitUntilNewMarble() {
  co_await WaitSeconds(kFirstLook);
  for (;;) {
    Rigidbody* body = ballRb.Get();
    float squaredSpeed = body ? glm::dot(body->Velocity(), body->Velocity()) : 0;
    Log(FormatFloat(squaredSpeed));
    if (squaredSpeed <= kStoppedSquaredSpeed) break;
    Log("Is greater than 0.1");
    co_await NextFrame();
  }
  // The timer may have ended the challenge meanwhile: then no marble comes, and no result.
  if (!IsChallengeRunning()) co_return;
  if (marblesLeft > 0) {
    Log("I can spawn it");
    ClearSpot();
    SpawnMarble();
    co_return;
  }
  // The last marble has come to rest outside the target.
  Log("Fail");
  EndChallenge(true, lose_reason::kOutOfMarbles);
}

void MarbleThrowManager::ClearSpot() {
  for (const Ref<Rigidbody>& spent : thrown_) {
    Rigidbody* body = spent.Get();
    if (!body || !body->Object().ActiveSelf()) continue;
    if (glm::distance(body->GetTransform().Position(), kMarbleSpot) < kSpotClearance)
      body->Object().SetActive(false);
  }
}

void MarbleThrowManager::OnMarbleEnter(SceneObject& /*go*/) {
  Sound(sounds::kMarbleDrop);
  // A marble arriving after the result (the last one's rest, or the timer) changes nothing.
  if (!IsChallengeRunning()) return;
  StopRoutine(nextMarble);
  EndChallenge(false);
}

}  // namespace bf
