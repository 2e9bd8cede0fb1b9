#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics.h"
#include "platform/render/texture.h"
#include "platform/runtime/object_presses.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/ui_system.h"

namespace bf {

class PreferencesStore;

// The frame loop: owns the engine's core and the subsystems, provides the subsystems to the
// engine so that behaviours reach them, and steps everything in the frame's order. Drivers
// (headless, window) hand it one frame at a time and tell it of the application's events.
//
// One frame (Frame): the clock moves on and `frameStarted` is told (drivers run their due
// script commands there), then:
//  1. a pending scene load is applied (old scene destroyed, a fresh physics world, the new
//     scene built, listeners told);
//  2. input is latched for the frame, and the UI learns where the pointer is;
//  3. OnFirstFrame of behaviours that have not had it;
//  4. UI pointer events (clicks), then presses on objects (OnPress / OnRelease); under a
//     full-screen cover the fingers reach the UI only;
//  5. physics steps due on scaled time, 0.02 s each: the physics world's step (OnPhysicsStep
//     of every behaviour, then the bodies move, dynamic ones write their poses back, and
//     OnTriggerEnter is told of the overlaps that began);
//  6. OnFrame: persistent objects first, then scene objects, each in creation order;
//     then the outside services deliver what is due (their callbacks);
//  7. timed routines that are due resume;
//  8. tweens, delayed calls and delayed invocations advance on scaled time;
//  9. deferred destruction; the preferences store is saved if the frame changed it; the sound
//     device gets the frame's sound.
// Objects made by game code during a step have their OnCreate before the next step.
class Runtime {
 public:
  Runtime(PreferencesStore& prefs, uint64_t seed = 1);
  // The objects go first: their last call-ins may still reach the subsystems.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Engine& GetEngine() { return engine_; }
  const Engine& GetEngine() const { return engine_; }

  void Frame(double unscaledDelta);
  // Told at the very start of every frame, once the clock has moved on and before the scene
  // load: drivers feed scripted input and commands here, so that they act at the frame's time.
  Event<> frameStarted;

  // Application events: every behaviour of an active object is told; pausing saves the store
  // and silences the game until it resumes.
  void Pause(bool paused);
  void Focus(bool focused);
  // The application quits: pause handlers run, the store is written.
  void Quit();

 private:
  void MakePhysicsWorld();

  PreferencesStore& prefs_;
  Engine engine_;
  TextureLibrary textures_;
  InputState input_;
  TweenService tweens_;
  UISystem ui_;
  AudioSystem audio_;
  std::unique_ptr<Physics> physics_;
  ObjectPresses presses_;
};

}  // namespace bf
