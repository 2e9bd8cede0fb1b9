/*
 * Leads the player over rows of two panes, one of which holds. StartGame draws and reveals the
 * right path, and a button press goes through TryToMoveFromButtons and TryToMoveTo to Jump, whose
 * callback is Land. Land shatters a wrong pane and loses, or opens the next row, or after the last
 * row calls FinalJump, which wins. Row r owns _glass[2r] and _glass[2r + 1]; currentRow is the row
 * to jump to next, and isMoving blocks presses while a move is under way.
 */
#include "minigames/glass_bridge/bridge_game.h"

#include <string>

#include "flow/lose_reasons.h"
#include "minigames/shared/falls.h"
#include "platform/anim/animator.h"
#include "platform/core/require.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "services/game_sounds.h"

namespace bf {

Ref<BridgeGame> BridgeGame::Instance;

namespace {
constexpr float kRevealStep = 0.75f;
constexpr float kColourSeconds = 0.5f;
constexpr Color kGreen{0, 1, 0, 1};
constexpr float kTakeOff = 0.5f;
constexpr float kFlight = 0.75f;
constexpr float kSettle = 0.5f;
constexpr float kCameraSeconds = 1.0f;
constexpr float kNextJump = 0.5f;
constexpr float kShardPush = 55.0f;

Renderer* RendererOf(const Ref<SceneObject>& pane) {
  SceneObject* object = pane.Get();
  return object ? object->Get<Renderer>() : nullptr;
}
}  // namespace

void BridgeGame::OnFirstFrame() {
  Ref<BridgeGame> self(this);
  if (Button* left = Require(*this, _leftButton, "_leftButton"))
    left->onClick.Subscribe([self] {
      if (self) self->TryToMoveFromButtons(0);
    });
  if (Button* right = Require(*this, _rightButton, "_rightButton"))
    right->onClick.Subscribe([self] {
      if (self) self->TryToMoveFromButtons(1);
    });
  // The buttons stay hidden until StartGame, when there is a path to choose.
  ShowHideButtons(false);
}

void BridgeGame::StartGame() {
  canChoose = true;
  gameStarted = true;
  ChooseRandomGlass();
  ShowHideButtons(true);
}

// Stores one pane index per row: for row 2 that is 4 or 5. The panes then light up one after
// another and fade together.
void BridgeGame::ChooseRandomGlass() {
  int rows = RowCount();
  for (int r = 0; r < rows; ++r)
    choosedGlass.push_back(2 * r + GetRandom().Range(0, 2));
  Renderer* first = _glass.empty() ? nullptr : RendererOf(_glass[0]);
  if (!Require(*this, first, "the Renderer of the first pane")) return;
  // Read before any tween starts to colour the panes. Every revealed pane fades back to this one
  // colour, so the panes are expected to share it.
  Color rest = first->material.color;
  // With 6 rows the fade starts at 4.5 s, while the last pane starts at 3.75 s and is fully green
  // at 4.25 s, so the whole path shows for a moment.
  float fadeAfter = static_cast<float>(rows) * kRevealStep;
  for (size_t k = 0; k < choosedGlass.size(); ++k) {
    Renderer* renderer = RendererOf(_glass[static_cast<size_t>(choosedGlass[k])]);
    if (!Require(*this, renderer, "the Renderer of a pane")) continue;
    SceneObject& pane = renderer->Object();
    GetTweens()
        .MaterialColor(pane, renderer->material, kGreen, kColourSeconds)
        .SetDelay(static_cast<float>(k) * kRevealStep);
    Ref<Renderer> lit(renderer);
    GetTweens().DelayedCall(pane, fadeAfter, [lit, rest] {
      if (Renderer* r = lit.Get())
        r->GetEngine().Tweens().MaterialColor(r->Object(), r->material, rest, kColourSeconds);
    });
  }
}

void BridgeGame::ShowHideButtons(bool t) {
  for (const Ref<Button>& button : {_leftButton, _rightButton})
    if (Button* b = button.Get()) b->Object().SetActive(t);
}

void BridgeGame::TryToMoveFromButtons(int id) {
  // The right button (1) with currentRow 2 gives pane 5. Past the last row the index leaves _glass
  // and the press is dropped.
  size_t index = static_cast<size_t>(id + 2 * currentRow);
  if (index >= _glass.size()) return;
  if (SceneObject* pane = _glass[index].Get()) TryToMoveTo(*pane);
}

// Finds the row that holds the pane and accepts it only if that row is the next one, so the player
// can neither skip a row nor go back.
bool BridgeGame::CheckIfItCanGo(const SceneObject& go) const {
  for (int r = 0; r < RowCount(); ++r) {
    SceneObject* left = _glass[static_cast<size_t>(2 * r)].Get();
    SceneObject* right = _glass[static_cast<size_t>(2 * r + 1)].Get();
    if (&go != left && &go != right) continue;
    Log((left ? left->Name() : "") + " : " + (right ? right->Name() : ""));
    if (r == currentRow) return true;
  }
  return false;
}

bool BridgeGame::ChooseIfCorrectGlass(const SceneObject& go) const {
  for (int index : choosedGlass)
    if (_glass[static_cast<size_t>(index)].Get() == &go) return true;
  return false;
}

void BridgeGame::TryToMoveTo(SceneObject& go) {
  if (!IsChallengeRunning() || isMoving || !(canChoose || gameStarted) || !CheckIfItCanGo(go))
    return;
  ShowHideButtons(false);
  // Set before the jump, so a second press cannot start another. It is lowered half a second after
  // a good landing, and stays up after a wrong pane.
  isMoving = true;
  Ref<BridgeGame> self(this);
  Ref<SceneObject> pane(go);
  Jump(go.GetTransform().Position(), [self, pane] {
    if (self) self->Land(pane);
  });
}

// Calls `landed` 1.75 s after the jump is asked for: 0.5 take-off, 0.75 flight and 0.5 settling.
// The challenge may end in that time, so callbacks must check for it themselves.
void BridgeGame::Jump(const Vec3& to, std::function<void()> landed) {
  SceneObject* player = Require(*this, Player, "Player");
  if (!player) return;
  if (auto* animator = Require(*this, player->Get<Animator>(), "the Animator of the Player"))
    animator->Play("Jump");
  Sound(sounds::kJump);
  Transform& body = player->GetTransform();
  body.LookAt({to.x, body.Position().y, to.z});
  Ref<BridgeGame> self(this);
  GetTweens()
      .Move(*player, to, kFlight)
      .SetDelay(kTakeOff)
      .OnComplete([self, landed = std::move(landed)] {
        if (self) self->GetTweens().DelayedCall(self->Object(), kSettle, landed);
      });
}

void BridgeGame::Land(const Ref<SceneObject>& go) {
  SceneObject* player = Player.Get();
  if (!player) return;
  if (auto* animator = player->Get<Animator>()) animator->Play("Idle");
  // Advanced before the pane is judged, so from here on currentRow means the row ahead. With 6
  // rows, landing on the last makes it 6 and rowAhead false.
  ++currentRow;
  Log(std::to_string(currentRow));
  SceneObject* pane = go.Get();
  if (!pane || !ChooseIfCorrectGlass(*pane)) {
    if (pane) Shatter(*pane);
    return;
  }
  // The buttons come back only while they have a row to address in a running challenge.
  bool rowAhead = currentRow < RowCount();
  // A press in the half second before isMoving is lowered is still turned away by TryToMoveTo.
  if (rowAhead && IsChallengeRunning()) ShowHideButtons(true);
  if (Camera* camera = Camera::Main(GetEngine()))
    GetTweens().MoveZ(camera->Object(), player->GetTransform().Position().z - kCameraBehind,
                      kCameraSeconds);
  Ref<BridgeGame> self(this);
  GetTweens().DelayedCall(Object(), kNextJump, [self, rowAhead] {
    if (!self) return;
    if (!rowAhead) {
      // The last jump needs no press; isMoving is still set from the jump before.
      self->FinalJump();
      return;
    }
    if (self->IsChallengeRunning()) self->ShowHideButtons(true);
    self->isMoving = false;
  });
}

void BridgeGame::FinalJump() {
  SceneObject* end = Require(*this, endPoint, "endPoint");
  if (!end) return;
  ShowHideButtons(false);
  isMoving = true;
  Ref<BridgeGame> self(this);
  Jump(end->GetTransform().Position(), [self] {
    if (!self) return;
    if (SceneObject* player = self->Player.Get())
      if (auto* animator = player->Get<Animator>()) animator->Play("Idle");
    // The win is given on landing, so a challenge that ended during the flight keeps its result.
    if (self->IsChallengeRunning()) self->EndChallenge(false);
    self->isMoving = false;
  });
}

// Swaps the pane for its broken copy in the same place, scatters the shards, drops the player and
// ends the challenge as lost if it is still running.
void BridgeGame::Shatter(SceneObject& go) {
  Sound(sounds::kGlassBreak);
  ShowHideButtons(false);
  go.SetActive(false);
  Transform& place = go.GetTransform();
  SceneObject& broken = GetEngine().Instantiate(_brokenGlass, place.Position(), place.Rotation());
  // Instantiate is given only position and rotation, so the scale has to be copied separately.
  broken.GetTransform().SetLocalScale(place.LocalScale());
  for (SceneObject* shard : broken.Children()) {
    auto* body = shard->Get<Rigidbody>();
    if (!body) continue;
    Random& random = GetRandom();
    // Each axis gets its own push from 0 up to 55, never negative, so the shards fly apart
    // unevenly but all towards positive x, y and z.
    float x = random.Range(0.0f, kShardPush);
    float y = random.Range(0.0f, kShardPush);
    float z = random.Range(0.0f, kShardPush);
    body->AddForce({x, y, z}, ForceMode::Force);
  }
  if (SceneObject* player = Player.Get())
    if (Require(*this, player->Get<Rigidbody>(), "the Rigidbody of the Player")) LetFall(*player);
  if (IsChallengeRunning()) EndChallenge(true, lose_reason::kWrongGlass);
}

}  // namespace bf
