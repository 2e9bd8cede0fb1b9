#pragma once

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace bf {

class Clock;
class Collider;
class InputState;
class PreferencesStore;
class Random;
class TweenService;
class UISystem;

// The base of every game class. The engine calls these on active objects with enabled
// behaviours; see the frame order in platform/runtime/runtime.h.
class Behaviour : public Component {
  BF_COMPONENT(Behaviour, Component)

  // Once: when the object is created active, or at its first activation.
  virtual void OnCreate() {}
  // Once, before the first OnFrame and the first physics step.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  // A body's collider began to overlap this object's trigger, or this body entered one.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // A press began on this object's collider / that press ended, wherever the pointer is.
  virtual void OnPress() {}
  virtual void OnRelease() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  // The object is about to be destroyed.
  virtual void OnDestroy() {}

  // Timed routines of this behaviour.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Runs `call` after `seconds` of game time unless this behaviour is gone by then.
  void Invoke(std::function<void()> call, float seconds);
  void CancelInvokes();
  bool IsInvoking() const;

  // Shortcuts to the engine's services.
  inline Clock& GetClock() const;
  TweenService& GetTweens() const;
  InputState& GetInput() const;
  UISystem& GetUI() const;
  Random& GetRandom() const;
  PreferencesStore& GetPrefs() const;
  void Log(std::string_view line) const;
  // The first component of type T on an active object of the scene or the persistent objects.
  template <class T>
  T* FindByType() const;

  bool WasCreated() const { return created_; }

 private:
  friend class Engine;
  bool created_ = false;
  bool started_ = false;
};

}  // namespace bf

#include "platform/core/engine.h"

namespace bf {
template <class T>
T* Behaviour::FindByType() const {
  return GetEngine().FindByType<T>();
}
inline Clock& Behaviour::GetClock() const {
  return GetEngine().GetClock();
}
}  // namespace bf
