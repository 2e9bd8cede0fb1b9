/*
 * Wires the subsystems to the engine and steps them in a fixed order each frame. FlushCreates
 * stands between the steps, so a step added here needs one after it too. The physics world is the
 * one subsystem replaced during a run.
 */
#include "platform/runtime/runtime.h"

#include "platform/prefs/preferences_store.h"
#include "platform/services/service_hub.h"

namespace bf {

Runtime::Runtime(PreferencesStore& prefs, uint64_t seed)
    : prefs_(prefs),
      engine_(seed),
      tweens_(engine_),
      ui_(engine_),
      audio_(engine_),
      presses_(engine_) {
  engine_.Provide(prefs_);
  engine_.Provide(textures_);
  engine_.Provide(input_);
  engine_.Provide(tweens_);
  engine_.Provide(ui_);
  engine_.Provide(audio_);
  MakePhysicsWorld();
  // Each scene has a physics world of its own.
  engine_.sceneCleared.Subscribe([this](int) { MakePhysicsWorld(); });
}

Runtime::~Runtime() {
  engine_.DestroyAll();
}

// The assignment destroys the previous world, so the engine must be given the new one at once.
void Runtime::MakePhysicsWorld() {
  physics_ = std::make_unique<Physics>(engine_);
  engine_.Provide(*physics_);
}

void Runtime::Frame(double unscaledDelta) {
  Clock& clock = engine_.GetClock();
  clock.BeginFrame(unscaledDelta);
  frameStarted.Invoke();
  engine_.FlushCreates();
  engine_.ApplySceneLoad();  // 1
  input_.Latch();            // 2
  ui_.Latch(input_);
  engine_.FlushCreates();
  engine_.RunFirstFrames();  // 3
  engine_.FlushCreates();
  ui_.ProcessPointer(input_);  // 4
  // After ProcessPointer, so the UI has had the fingers, and before the presses, which must not
  // see covered ones.
  input_.HideCoveredFingers();
  engine_.FlushCreates();
  presses_.Process(input_, ui_);
  engine_.FlushCreates();
  // Runs no step, one or several, as many as the clock says are due.
  while (clock.TakePhysicsStep())
    physics_->Step();   // 5
  engine_.RunFrames();  // 6
  engine_.FlushCreates();
  if (engine_.HasServices()) engine_.Services().Dispatch(clock.UnscaledTime());
  engine_.FlushCreates();
  engine_.Routines().ResumeDue();  // 7
  engine_.FlushCreates();
  tweens_.Advance(clock.DeltaTime());  // 8
  engine_.Invokes().RunDue();
  engine_.FlushCreates();
  engine_.DestroyPending();  // 9
  if (prefs_.HasUnsavedChanges()) prefs_.Save();
  audio_.Update(unscaledDelta);
}

void Runtime::Pause(bool paused) {
  engine_.NotifyPause(paused);
  audio_.SetSilenced(Silence::Background, paused);
  // Saved after the pause handlers, so that what they wrote to the store is kept.
  if (paused) prefs_.Save();
}

void Runtime::Focus(bool focused) {
  engine_.NotifyFocus(focused);
}

void Runtime::Quit() {
  Pause(true);
  prefs_.Save();
}

}  // namespace bf
