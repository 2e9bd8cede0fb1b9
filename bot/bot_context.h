#pragma once

#include <cstdint>
#include <random>
#include <string_view>

#include "platform/core/math.h"

namespace bf {

class Button;
class Engine;
class SceneObject;

enum class BotGoal { Win, Lose };

// What a challenge's strategy may use: the engine, to read the game as a tester with the
// answers would, and taps, to act only as a finger does. Every tap is followed by a short
// pause of unscaled time, so that a trace reads like a person playing.
class BotContext {
 public:
  BotContext(Engine& engine, BotGoal goal, uint64_t seed);

  Engine& GetEngine() const { return engine_; }
  // Whether the running challenge is to be won or lost; the bot may change it between
  // challenges.
  BotGoal Goal() const { return goal_; }
  void SetGoal(BotGoal goal) { goal_ = goal; }

  // False while the pause after the last tap lasts, and while a timed hold is down (a finger
  // held until Lift leaves the bot free to drag it or lift it).
  bool Ready() const;
  // Takes the moment a person would before the next action (after a tap, in a new scene).
  void Pause();
  // Takes longer: a person reading a screen before choosing, `seconds` of unscaled time.
  void Wait(double seconds);

  // A finger tap at a screen point in canvas units: down in the next frame, up in the one
  // after, as the runner's `tap` does.
  void Tap(const Vec2& point);
  // A tap in a quick run of taps, a finger drumming on the screen: the pause after it is a
  // fast tapper's (0.1 to 0.2 s), not a person's moment between two actions.
  void TapQuickly(const Vec2& point);
  // A finger that stays down: pressed at a point in the next frame, then moved (a drag, one
  // action: no pause between its moves) and lifted where it is. The press and the lift each
  // take a person's moment, as a tap does.
  void Hold(const Vec2& point);
  void MovePointer(const Vec2& point);
  void Lift();
  bool IsHolding() const { return holding_; }
  // Where the held finger is.
  Vec2 PointerAt() const { return pointer_; }
  // A finger down at the point in the next frame and up there `seconds` of unscaled time
  // later (a touch's length is what some challenges measure), then the usual pause.
  void Hold(const Vec2& point, double seconds);
  // Lifts a timed hold once its time has come; the bot calls it after every frame.
  void AfterFrame();
  // A tap where the main camera sees the object; false when it is off screen.
  bool TapObject(const SceneObject& object);
  // A tap at the button's centre when a finger there would reach it; false otherwise.
  bool Press(const Button& button);
  bool PressNamed(std::string_view name);

  // The challenge has been started and has not ended yet.
  bool IsChallengeRunning() const;

  // Shown, interactable, not shrunk away, and the topmost control at its centre.
  bool CanPress(const Button& button) const;
  bool IsShown(std::string_view name) const;
  Button* FindButton(std::string_view name) const;

 private:
  Engine& engine_;
  BotGoal goal_;
  std::minstd_rand pauses_;
  double readyAt_ = 0;
  bool holding_ = false;
  Vec2 pointer_{0, 0};
  // A timed hold is lifted at releaseAt_; another waits for Lift.
  bool timed_ = false;
  double releaseAt_ = 0;
};

}  // namespace bf
