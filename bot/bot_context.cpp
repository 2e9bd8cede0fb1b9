#include "bot/bot_context.h"

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/random_draws.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace bf {

namespace {
// A person takes a moment between two actions; this long, in unscaled seconds.
constexpr double kShortestPause = 0.3;
constexpr double kLongestPause = 0.6;
// Between the taps of a quick run.
constexpr double kShortestDrumPause = 0.1;
constexpr double kLongestDrumPause = 0.2;
}  // namespace

BotContext::BotContext(Engine& engine, BotGoal goal, uint64_t seed)
    : engine_(engine), goal_(goal), pauses_(static_cast<std::minstd_rand::result_type>(seed)) {}

bool BotContext::Ready() const {
  return !(holding_ && timed_) && engine_.GetClock().UnscaledTime() + Clock::kEpsilon >= readyAt_;
}

void BotContext::Tap(const Vec2& point) {
  // The input state spreads a press and a release that arrive together over two frames.
  engine_.Input().Press(0, point);
  engine_.Input().Release(0, point);
  Pause();
}

void BotContext::TapQuickly(const Vec2& point) {
  engine_.Input().Press(0, point);
  engine_.Input().Release(0, point);
  readyAt_ = engine_.GetClock().UnscaledTime() +
             UniformRealDraw(pauses_, kShortestDrumPause, kLongestDrumPause);
}

void BotContext::Hold(const Vec2& point) {
  engine_.Input().Press(0, point);
  holding_ = true;
  timed_ = false;
  pointer_ = point;
  Pause();
}

void BotContext::Hold(const Vec2& point, double seconds) {
  engine_.Input().Press(0, point);
  holding_ = true;
  timed_ = true;
  pointer_ = point;
  releaseAt_ = engine_.GetClock().UnscaledTime() + seconds;
}

void BotContext::MovePointer(const Vec2& point) {
  if (!holding_) return;
  engine_.Input().Move(0, point);
  pointer_ = point;
}

void BotContext::AfterFrame() {
  // Released after the frame at the hold's end, the finger is up in the next frame: as many
  // frames after the press landed as the hold lasted.
  if (!holding_ || !timed_ || engine_.GetClock().UnscaledTime() + Clock::kEpsilon < releaseAt_)
    return;
  Lift();
}

void BotContext::Lift() {
  if (!holding_) return;
  engine_.Input().Release(0, pointer_);
  holding_ = false;
  Pause();
}

void BotContext::Pause() {
  // Its own draws, so that the bot's pace never shifts the game's random sequence.
  readyAt_ =
      engine_.GetClock().UnscaledTime() + UniformRealDraw(pauses_, kShortestPause, kLongestPause);
}

void BotContext::Wait(double seconds) {
  readyAt_ = engine_.GetClock().UnscaledTime() + seconds;
}

bool BotContext::TapObject(const SceneObject& object) {
  Camera* camera = Camera::Main(engine_);
  if (!camera) return false;
  auto point = camera->WorldToScreenPoint(object.GetTransform().Position());
  if (!point || point->x < 0 || point->x > kScreenWidth || point->y < 0 || point->y > kScreenHeight)
    return false;
  Tap(*point);
  return true;
}

bool BotContext::CanPress(const Button& button) const {
  const SceneObject& object = button.Object();
  if (!object.ActiveInHierarchy() || !button.enabled || !button.interactable) return false;
  UISystem& ui = engine_.UI();
  Vec2 scale = ui.ScaleOf(object);
  if (scale.x <= 0 || scale.y <= 0) return false;
  return UISystem::ControlOf(ui.HitTest(ui.RectOf(object).center)) == &button;
}

bool BotContext::Press(const Button& button) {
  if (!CanPress(button)) return false;
  Tap(engine_.UI().RectOf(button.Object()).center);
  return true;
}

bool BotContext::PressNamed(std::string_view name) {
  Button* button = FindButton(name);
  return button && Press(*button);
}

bool BotContext::IsChallengeRunning() const {
  GameManager* gm = GameManager::Instance.Get();
  return gm && gm->IsCurrentGameStarted;
}

bool BotContext::IsShown(std::string_view name) const {
  SceneObject* object = engine_.FindObjectByName(name, true);
  return object && object->ActiveInHierarchy();
}

Button* BotContext::FindButton(std::string_view name) const {
  SceneObject* object = engine_.FindObjectByName(name, true);
  return object ? object->Get<Button>() : nullptr;
}

}  // namespace bf
