/*
 * Passes each call a behaviour makes on itself to the engine behind its object, handing the
 * behaviour over as the owner of its routines and delayed calls. Through that owner the engine
 * stops them when the object is destroyed. Nothing is kept here, so a behaviour must be attached
 * to an object before it calls these.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"

namespace bf {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetEngine().Routines().Start(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle handle) {
  GetEngine().Routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
  GetEngine().Routines().StopAllOf(*this);
}

void Behaviour::Invoke(std::function<void()> call, float seconds) {
  GetEngine().Invokes().Schedule(*this, std::move(call), seconds);
}
void Behaviour::CancelInvokes() {
  GetEngine().Invokes().CancelAllOf(*this);
}
bool Behaviour::IsInvoking() const {
  return GetEngine().Invokes().IsPending(*this);
}

TweenService& Behaviour::GetTweens() const {
  return GetEngine().Tweens();
}
InputState& Behaviour::GetInput() const {
  return GetEngine().Input();
}
UISystem& Behaviour::GetUI() const {
  return GetEngine().UI();
}
Random& Behaviour::GetRandom() const {
  return GetEngine().GetRandom();
}
PreferencesStore& Behaviour::GetPrefs() const {
  return GetEngine().Prefs();
}
void Behaviour::Log(std::string_view line) const {
  GetEngine().Log(line);
}

}  // namespace bf
