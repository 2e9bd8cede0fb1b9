#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scene_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_id.h"
#include "platform/log/log.h"
#include "platform/log/trace.h"
#include "platform/render/texture.h"
#include "platform/time/clock.h"
#include "platform/time/invoke_scheduler.h"
#include "platform/time/routine.h"

namespace bf {

class Behaviour;
class InputState;
class ObjectPresses;
class Physics;
class PreferencesStore;
class ServiceHub;
class TweenService;
class UISystem;

// The engine: owns every scene object, runs the frame and holds the services.
//
// One frame (Frame):
//  1. a pending scene load is applied (old scene and its physics world destroyed, new one
//     built, listeners told);
//  2. input is latched for the frame;
//  3. OnFirstFrame of behaviours that have not had it;
//  4. UI pointer events (clicks), then presses on objects (OnPress / OnRelease);
//  5. physics steps due on scaled time, 0.02 s each: OnPhysicsStep, then the world steps
//     (bodies move, dynamic ones write their poses back) and tells the triggers entered;
//  6. OnFrame: persistent objects first, then scene objects, each in creation order;
//     then the outside services deliver what is due (their callbacks);
//  7. timed routines that are due resume;
//  8. tweens, delayed calls and delayed invocations advance on scaled time;
//  9. deferred destruction; the preferences store is saved if the frame changed it.
//
// OnCreate runs when the builder that made an object returns (scene build, Instantiate) or,
// for objects made directly by game code, at the next step of the frame; for an object made
// inactive, at its first activation.
class Engine {
 public:
  Engine(PreferencesStore& prefs, uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- objects ---
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
  // Deferred to the end of the frame; the object's children go with it.
  void Destroy(SceneObject& object);
  SceneObject& Instantiate(const Template& from, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);
  // Marks a root object to survive scene loads.
  void MarkPersistent(SceneObject& object);
  // Find-by-type: active objects only, in creation order, scene and persistent objects.
  template <class T>
  T* FindByType() const {
    for (Component* c : TypeList(TypeIdOf<T>()))
      if (IsFindable(*c)) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  void FindAllByType(std::vector<T*>& out) const {
    for (Component* c : TypeList(TypeIdOf<T>()))
      if (IsFindable(*c)) out.push_back(static_cast<T*>(c));
  }
  template <class T, class Fn>
  void ForEachByType(Fn&& fn) const {
    for (Component* c : TypeList(TypeIdOf<T>()))
      if (IsFindable(*c)) fn(*static_cast<T*>(c));
  }
  // Every component of type T, inactive objects' too (tools and drivers, not game code).
  template <class T, class Fn>
  void ForEachByTypeIncludingInactive(Fn&& fn) const {
    for (Component* c : TypeList(TypeIdOf<T>()))
      if (!c->object_->pendingDestroy_) fn(*static_cast<T*>(c));
  }
  // By name, in creation order; inactive objects too when asked.
  SceneObject* FindObjectByName(std::string_view name, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

  // --- scenes ---
  void SetSceneList(SceneList scenes) { scenes_ = std::move(scenes); }
  const SceneList& Scenes() const { return scenes_; }
  int SceneCount() const { return scenes_.Count(); }
  int ActiveSceneIndex() const { return activeScene_; }
  // Takes effect at the start of the next frame.
  void LoadScene(int index);
  bool IsSceneLoadPending() const { return pendingScene_ >= 0; }
  // Told with the new scene's index after every completed load.
  Event<int> sceneLoaded;

  // --- the frame ---
  void Frame(double unscaledDelta);
  // Told at the very start of every frame, once the clock has moved on and before the scene
  // load: drivers feed scripted input and commands here, so that they act at the frame's time.
  Event<> frameStarted;
  // Application events, told to every behaviour of an active object.
  void Pause(bool paused);
  void Focus(bool focused);
  // The application quits: pause handlers run, the store is written.
  void Quit();

  // --- services ---
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  RoutineScheduler& Routines() { return routines_; }
  InvokeScheduler& Invokes() { return invokes_; }
  TweenService& Tweens() { return *tweens_; }
  InputState& Input() { return *input_; }
  UISystem& UI() { return *ui_; }
  Physics& GetPhysics() { return *physics_; }
  ObjectPresses& Presses() { return *presses_; }
  Random& GetRandom() { return random_; }
  // Pictures by name, one object per name.
  TextureLibrary& Textures() { return textures_; }
  PreferencesStore& Prefs() { return prefs_; }
  Logger& GetLogger() { return logger_; }
  void Log(std::string_view line) const { logger_.Line(line); }
  // Observable events go here (the headless runner's trace); none by default.
  void SetTrace(TraceSink* trace) { trace_ = trace; }
  void Trace(const TraceRecord& record) {
    if (trace_) trace_->Record(record);
  }
  // Outside services (ads, analytics, …); set by the app.
  void SetServices(ServiceHub* services) { services_ = services; }
  ServiceHub& Services() { return *services_; }
  bool HasServices() const { return services_ != nullptr; }

  // Application settings the game asks for; the window driver honours them.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetScreenNeverSleeps(bool never) { screenNeverSleeps_ = never; }
  bool ScreenNeverSleeps() const { return screenNeverSleeps_; }

  // Runs OnCreate of behaviours made since the last flush (see the class comment).
  void FlushCreates();
  // Number of live behaviours (benchmarks and tests).
  size_t BehaviourCount() const { return behaviours_.size(); }

 private:
  friend class SceneObject;
  void Register(Component& component);
  void OnActivated(SceneObject& object);
  void OnDeactivated(SceneObject& object);
  const std::vector<Component*>& TypeList(int typeId) const;
  bool IsFindable(const Component& c) const;
  bool IsRunnable(const Behaviour& b) const;
  void ApplySceneLoad();
  void DestroyPending();
  void DestroyNow(std::vector<SceneObject*>& doomed);
  void CallCreate(Behaviour& b);
  template <class Fn>
  void ForEachRunnable(Fn&& fn);

  PreferencesStore& prefs_;
  Clock clock_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  Random random_;
  Logger logger_;
  TextureLibrary textures_;
  std::unique_ptr<TweenService> tweens_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<UISystem> ui_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<ObjectPresses> presses_;
  TraceSink* trace_ = nullptr;
  ServiceHub* services_ = nullptr;

  SceneList scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                 // creation order
  std::vector<Behaviour*> pendingCreates_;
  std::vector<std::vector<Component*>> byType_;
  uint64_t nextSerial_ = 1;
  int building_ = 0;
  int targetFrameRate_ = -1;
  bool screenNeverSleeps_ = false;
  bool flushing_ = false;
  bool destroyPending_ = false;
};

}  // namespace bf
