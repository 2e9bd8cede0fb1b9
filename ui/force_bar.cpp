/*
 * Runs the gauge as a chain of tweens: each completed sweep flips the direction and starts the
 * next, until a press in OnFrame calls StopAndGetValue. The stop judges the value, reports it,
 * then readies the arrow for the next start. The isBarRunning flag guards both the start and the
 * press.
 */
#include "ui/force_bar.h"

#include <cmath>

#include "flow/game_manager.h"
#include "flow/text_format.h"
#include "platform/core/random.h"
#include "platform/input/input_state.h"
#include "platform/tween/tween_service.h"
#include "services/taptics_manager.h"

namespace bf {

namespace {
constexpr float kShortestSweep = 0.75f;
constexpr float kLongestSweep = 1.0f;
}  // namespace

void ForceBar::StartBar(std::function<void(bool)> OnBarStop) {
  if (isBarRunning) return;
  if (direction == 0) direction = -1;
  isBarRunning = true;
  Log("Starting the bar the bar");
  _onBarStop = OnBarStop;
  // The sweep's first step comes with the tweens, later in the frame: a stop before it is on
  // this sweep, at its start.
  currentValue = 0;
  float seconds = GetRandom().Range(kShortestSweep, kLongestSweep);
  SceneObject* arrow = _arrow.Get();
  // Without an arrow the bar still counts as running, with its value at 0, and a press can stop
  // it.
  if (!arrow) return;
  Ref<ForceBar> self(this);
  GetTweens()
      .RotateLocal(*arrow, Vec3(0, 0, static_cast<float>(direction) * kEndAngle), seconds)
      .OnStep([self](float progress) {
        if (self)
          self->currentValue = std::abs(progress * kEndAngle * static_cast<float>(self->direction));
      })
      .OnComplete([self, OnBarStop] {
        if (!self) return;
        self->Log("Completed the bar");
        self->direction = -self->direction;
        // Cleared first, because StartBar returns at once while the flag is set.
        self->isBarRunning = false;
        self->StartBar(OnBarStop);
      });
}

void ForceBar::StopAndGetValue() {
  isBarRunning = false;
  Log("Stopping the bar at " + FormatFloat(currentValue));
  if (SceneObject* arrow = _arrow.Get()) GetTweens().Kill(*arrow);
  // With a zone of 20 to 40, a value of 40 is still good and 41 is not.
  bool good = goodZRotation.x <= currentValue && currentValue <= goodZRotation.y;
  // Called from a copy: a callback that sets a new one must not destroy itself mid-call.
  std::function<void(bool)> onStop = _onBarStop;
  if (onStop) onStop(good);
  if (TapticsManager* taptics = TapticsManager::Instance.Get())
    taptics->TriggerTaptic(good ? "success" : "failure");
  _onBarStop = nullptr;
  ResetBar();
  Object().SetActive(false);
}

void ForceBar::ResetBar() {
  // The old sign places the arrow and the flipped one steers the next sweep: stopped on the way to
  // -60, the arrow is set to -60 and next heads for +60.
  int d = direction;
  direction = -d;
  if (SceneObject* arrow = _arrow.Get())
    arrow->GetTransform().SetLocalEulerAngles(Vec3(0, 0, static_cast<float>(d) * kEndAngle));
}

void ForceBar::OnFrame() {
  GameManager* game = GameManager::Instance.Get();
  if (game && game->IsCurrentGameStarted && isBarRunning && GetInput().GetPressDown())
    StopAndGetValue();
}

}  // namespace bf
