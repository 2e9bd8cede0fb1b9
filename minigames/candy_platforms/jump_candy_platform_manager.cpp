/*
 * Runs the course as a chain of countdowns. StartGame picks the first safe platform, hooks up the
 * presses and starts a countdown; when it ends, NextPlatforms judges the player's last pressed
 * platform, swaps and shuffles the two rows, and either starts the next countdown or lets the
 * player fall. Shape is tied to the index in _platforms, _previousPlatforms and _icons, so a
 * shuffle moves platforms in space but leaves the vectors in shape order.
 */
#include "minigames/candy_platforms/jump_candy_platform_manager.h"

#include <algorithm>

#include "flow/lose_reasons.h"
#include "flow/text_format.h"
#include "minigames/candy_platforms/jump_to_controller.h"
#include "minigames/candy_platforms/move_to_controller.h"
#include "minigames/shared/bridge_glass.h"
#include "minigames/shared/falls.h"
#include "platform/core/require.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace bf {

namespace {
constexpr float kRiseSeconds = 0.5f;
constexpr float kSink = 0.5f;
constexpr float kCameraSeconds = 1.0f;
// One row on: the finish lies where the next row would.
constexpr float kFinishJump = JumpCandyPlatformManager::kRowStep;
constexpr float kWinDelay = 1.0f;

bool Contains(const std::vector<Ref<SceneObject>>& row, const SceneObject* object) {
  return object && std::find(row.begin(), row.end(), object) != row.end();
}
}  // namespace

void JumpCandyPlatformManager::StartGame() {
  currentNumberOfPlatforms = 1;
  ChangePlatform();
  Ref<JumpCandyPlatformManager> self(this);
  // Both rows get the handler once, here, because the same objects are recycled for the whole
  // course; OnPlatformPressed sorts out which row a platform is in at the time.
  for (const auto* row : {&_platforms, &_previousPlatforms})
    for (const Ref<SceneObject>& platform : *row)
      if (SceneObject* object = platform.Get())
        if (auto* glass =
                Require(*this, object->Get<BridgeGlass>(), "the BridgeGlass of a platform"))
          glass->OnMouseClick = [self](SceneObject& go) {
            if (self) self->OnPlatformPressed(go);
          };
  StartCountdown();
}

void JumpCandyPlatformManager::StartCountdown() {
  auto seconds = static_cast<float>(_timeBetweenMovingPlatforms);
  Ref<JumpCandyPlatformManager> self(this);
  // Both tweens belong to the manager's object, which is how Fall can stop them with one Kill.
  GetTweens().DelayedCall(Object(), seconds, [self] {
    if (self) self->NextPlatforms();
  });
  GetTweens().Value(Object(), 0, 1, seconds, [self](float value) {
    if (self) self->UpdateTimer(value);
  });
}

// With 8 seconds per row, an elapsed of 0.25 leaves the fill at 0.75 and the label at 6.
void JumpCandyPlatformManager::UpdateTimer(float elapsed) {
  if (Image* fill = _timeRemainingUI.Get()) fill->fillAmount = 1 - elapsed;
  if (Label* text = _timeRemainingUIText.Get())
    text->text = FormatF0((1 - elapsed) * static_cast<float>(_timeBetweenMovingPlatforms));
}

void JumpCandyPlatformManager::ChangePlatform() {
  if (_platforms.empty()) return;
  int a = GetRandom().Range(0, static_cast<int>(_platforms.size()));
  // One index picks both the platform and its icon, so _platforms must still be in shape order
  // here.
  correctPlatform = _platforms[static_cast<size_t>(a)];
  if (Image* icon = _selectedIconUI.Get(); icon && static_cast<size_t>(a) < _icons.size())
    icon->sprite = _icons[static_cast<size_t>(a)];
  if (SceneObject* safe = correctPlatform.Get()) Log(safe->Name());
}

// Draws among the slots not yet in posIds, and the caller must append the result before drawing
// again. With four platforms and posIds {2, 0}, the choice is between 1 and 3.
int JumpCandyPlatformManager::GetRandomPlatformIndex() {
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(_platforms.size()); ++i)
    if (std::find(posIds.begin(), posIds.end(), i) == posIds.end()) free.push_back(i);
  if (free.empty()) return 0;
  return free[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(free.size())))];
}

void JumpCandyPlatformManager::OnPlatformPressed(SceneObject& go) {
  JumpToController* player = Require(*this, _player, "_player");
  // Nothing moves the player once the challenge is over, nor while it is in the air: a press
  // then would judge the player on a platform it never reaches.
  if (!player || !IsChallengeRunning() || player->isJumping) return;
  if (!Contains(_platforms, &go)) return;
  Vec3 to = go.GetTransform().Position();
  // If the last chosen platform is now in the row behind, the player has a gap to jump. Otherwise
  // it is already in this row, or has chosen nothing yet, and runs.
  if (Contains(_previousPlatforms, currentPlatformSelected.Get())) {
    player->JumpTo(to);
  } else if (auto* runner = Require(*this, player->Object().Get<MoveToController>(),
                                    "the MoveToController of the player")) {
    runner->MoveTo(to);
  }
  currentPlatformSelected = Ref<SceneObject>(go);
  Log(go.Name());
}

void JumpCandyPlatformManager::NextPlatforms() {
  // The challenge timer may have ended the challenge: the course stands still from then on.
  if (!IsChallengeRunning()) return;
  // The count starts at 1, so with a maximum of 5 the fifth countdown makes it 6 and leads to the
  // finish, after five judged rows.
  ++currentNumberOfPlatforms;
  posIds.clear();
  // Settled before the rows swap and before ChangePlatform overwrites correctPlatform. A player
  // who has pressed nothing counts as not safe.
  bool onSafePlatform = currentPlatformSelected && currentPlatformSelected == correctPlatform;
  if (currentNumberOfPlatforms > maxNumberOfPlatforms) {
    // The last row is judged like every other: only a player on its safe platform finishes.
    if (!onSafePlatform) {
      Fall();
      return;
    }
    Log("Finish line");
    if (JumpToController* player = _player.Get())
      player->JumpTo(player->GetTransform().Position() + Vec3(0, 0, kFinishJump));
    MoveCameraForward();
    Ref<JumpCandyPlatformManager> self(this);
    GetTweens().DelayedCall(Object(), kWinDelay, [self] {
      // The challenge can end during the delay, so it is checked again before the win is declared.
      if (self && self->IsChallengeRunning()) self->EndChallenge(false);
    });
    return;
  }

  size_t count = std::min(_platforms.size(), _previousPlatforms.size());
  for (size_t k = 0; k < count; ++k)
    posIds.push_back(GetRandomPlatformIndex());
  // A copy is needed because the loop overwrites _platforms[j] before handing the old platform to
  // _previousPlatforms.
  std::vector<Ref<SceneObject>> justLeft = _platforms;
  std::vector<Vec3> slots(count);
  for (size_t j = 0; j < count; ++j) {
    SceneObject* ahead = _platforms[j].Get();
    SceneObject* carried = _previousPlatforms[j].Get();
    if (!ahead || !carried) continue;
    // A platform at y 0, z 6 gives a slot at y -0.5, z 9; the carried platform starts there and
    // rises back to y 0.
    Vec3 slot = ahead->GetTransform().Position() + Vec3(0, -kSink, kRowStep);
    _platforms[j] = _previousPlatforms[j];
    carried->GetTransform().SetPosition(slot);
    GetTweens().MoveY(*carried, slot.y + kSink, kRiseSeconds);
    _previousPlatforms[j] = justLeft[j];
    // The safe platform stays up, since a player who chose right is still standing on it.
    if (justLeft[j] != correctPlatform)
      GetTweens().MoveY(*ahead, ahead->GetTransform().Position().y - kSink, kRiseSeconds);
    slots[j] = slot;
  }
  // The shuffle changes positions only. Each rise above was aimed at the height of slot j, so the
  // slots of a row must share one height.
  for (size_t i = 0; i < count; ++i)
    if (SceneObject* platform = _platforms[i].Get())
      platform->GetTransform().SetPosition(slots[static_cast<size_t>(posIds[i])]);

  if (onSafePlatform)
    StartCountdown();
  else
    Fall();
  MoveCameraForward();
  // Must follow the swap, so that the new safe platform is drawn from the row now ahead.
  ChangePlatform();
}

// Stops the manager's own tweens, drops the player if it has a body, and ends the challenge as
// lost.
void JumpCandyPlatformManager::Fall() {
  Log("Fail");
  GetTweens().Kill(Object());
  if (JumpToController* player = _player.Get())
    if (Require(*this, player->Object().Get<Rigidbody>(), "the Rigidbody of the player"))
      LetFall(player->Object());
  EndChallenge(true, lose_reason::kWrongPlatform);
}

void JumpCandyPlatformManager::MoveCameraForward() {
  if (Camera* camera = Camera::Main(GetEngine())) {
    SceneObject& eye = camera->Object();
    // The target is measured from the camera's present z, so the countdown must outlast this
    // one-second move or the camera would fall short of a full row.
    GetTweens().MoveZ(eye, eye.GetTransform().Position().z + kRowStep, kCameraSeconds);
  }
}

}  // namespace bf
