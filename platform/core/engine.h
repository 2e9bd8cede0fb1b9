#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event.h"
#include "platform/core/invoke_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/trace.h"
#include "platform/core/type_id.h"

namespace bf {

class Behaviour;
class InputState;
class Physics;
class PreferencesStore;
class ServiceHub;
class TextureLibrary;
class TweenService;
class UISystem;

// The engine's core: owns every scene object and behaviour, finds them by type, loads the
// scenes of the build order, runs the creation, activation and destruction of objects and the
// timed routines and delayed invocations of behaviours, and keeps the clock, the random source,
// the log and the trace. The frame loop above it (platform/runtime) owns the subsystems (input,
// UI, physics, tweens, textures, the preferences store) and steps them in the frame's order;
// it provides them here so that behaviours reach them through the engine.
//
// OnCreate runs when the builder that made an object returns (scene build, Instantiate) or,
// for objects made directly by game code, at the next step of the frame; for an object made
// inactive, at its first activation.
class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  // Destroys every object still alive (DestroyAll).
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
  // How many objects have been destroyed so far: what keeps pointers to objects for speed
  // (checked through their Refs) need check them again only when this has changed.
  uint64_t DestroyedCount() const { return destroyed_; }
  // How many components have been added so far: what keeps its own lists of some kinds of them
  // need look for new ones only when this has changed.
  uint64_t AddedCount() const { return added_; }

  // --- scenes ---
  void SetSceneList(SceneList scenes) { scenes_ = std::move(scenes); }
  const SceneList& Scenes() const { return scenes_; }
  int SceneCount() const { return scenes_.Count(); }
  int ActiveSceneIndex() const { return activeScene_; }
  // Takes effect at the start of the next frame.
  void LoadScene(int index);
  bool IsSceneLoadPending() const { return pendingScene_ >= 0; }
  // Told with the new scene's index once the old scene's objects are gone and before the new
  // scene is built: what lives for one scene (the physics world) is made anew here.
  Event<int> sceneCleared;
  // Told with the new scene's index after every completed load.
  Event<int> sceneLoaded;

  // --- the steps of the frame that concern objects and behaviours (the runtime calls them) ---
  // Applies a pending scene load: the old scene's objects are destroyed, the new scene is
  // built, then the listeners are told.
  void ApplySceneLoad();
  // OnFirstFrame of behaviours that have not had it.
  void RunFirstFrames();
  // OnFrame of every behaviour: persistent objects first, then scene objects.
  void RunFrames();
  // OnPhysicsStep of every behaviour that is created, started, enabled and on an active object,
  // in creation order; behaviours made meanwhile wait for their first frame.
  void RunPhysicsSteps();
  // Destruction requested during the frame.
  void DestroyPending();
  // Destroys every object, persistent ones too (the end of the run).
  void DestroyAll();
  // Application events, told to every behaviour of an active object.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  // Runs OnCreate of behaviours made since the last flush (see the class comment).
  void FlushCreates();

  // --- time, randomness, log, trace ---
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  RoutineScheduler& Routines() { return routines_; }
  InvokeScheduler& Invokes() { return invokes_; }
  Random& GetRandom() { return random_; }
  Logger& GetLogger() { return logger_; }
  void Log(std::string_view line) const { logger_.Line(line); }
  // Observable events go here (the headless runner's trace); none by default.
  void SetTrace(TraceSink* trace) { trace_ = trace; }
  // Whether records go anywhere: what is traced often need not make its record otherwise.
  bool Tracing() const { return trace_ != nullptr; }
  void Trace(const TraceRecord& record) {
    if (trace_) trace_->Record(record);
  }

  // --- the subsystems, as the runtime provides them ---
  // One object per type; providing again replaces it, Withdraw removes it. Asking for one that
  // is not provided stops the program, naming the type: it is a wiring fault.
  template <class T>
  void Provide(T& subsystem) {
    Slot(TypeIdOf<T>()) = {&subsystem};
  }
  template <class T>
  void Withdraw() {
    Slot(TypeIdOf<T>()) = {};
  }
  template <class T>
  bool HasSubsystem() const {
    return Lookup(TypeIdOf<T>()) != nullptr;
  }
  template <class T>
  T& Subsystem() const {
    // Every behaviour asks for these all the time: the type's name is worked out only for the
    // message about a missing one.
    if (void* found = Lookup(TypeIdOf<T>())) return *static_cast<T*>(found);
    MissingSubsystem(TypeNameOf<T>());
  }
  TweenService& Tweens() const { return Subsystem<TweenService>(); }
  InputState& Input() const { return Subsystem<InputState>(); }
  UISystem& UI() const { return Subsystem<UISystem>(); }
  Physics& GetPhysics() const { return Subsystem<Physics>(); }
  // Pictures by name, one object per name.
  TextureLibrary& Textures() const { return Subsystem<TextureLibrary>(); }
  PreferencesStore& Prefs() const { return Subsystem<PreferencesStore>(); }
  // Outside services (ads, analytics, …); set by the app, null takes them away.
  void SetServices(ServiceHub* services) {
    if (services)
      Provide(*services);
    else
      Withdraw<ServiceHub>();
  }
  ServiceHub& Services() const { return Subsystem<ServiceHub>(); }
  bool HasServices() const { return HasSubsystem<ServiceHub>(); }

  // Application settings the game asks for; the window driver honours them.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetScreenNeverSleeps(bool never) { screenNeverSleeps_ = never; }
  bool ScreenNeverSleeps() const { return screenNeverSleeps_; }

  // A reference the scene must set is missing (see platform/core/require.h). Strict: a log
  // line naming the owner's type, its object and the field, then the program stops.
  // Otherwise the same line once per owner type and field, and the caller goes on.
  void ReportMissingReference(const Component& owner, std::string_view field);
  // Strict in dev and asan builds (BF_STRICT_REFERENCES); tests may switch it.
  void SetStrictReferences(bool strict) { strictReferences_ = strict; }

  // Number of live behaviours (benchmarks and tests).
  size_t BehaviourCount() const { return behaviours_.size(); }

 private:
  friend class SceneObject;
  struct SubsystemSlot {
    void* object = nullptr;
  };
  void Register(Component& component);
  void Rename(SceneObject& object, std::string name);
  std::vector<SceneObject*>& Named(std::string_view name);
  void OnActivated(SceneObject& object);
  void OnDeactivated(SceneObject& object);
  const std::vector<Component*>& TypeList(int typeId) const;
  bool IsFindable(const Component& c) const;
  bool IsRunnable(const Behaviour& b) const;
  void DestroyNow(std::vector<SceneObject*>& doomed);
  void CallCreate(Behaviour& b);
  SubsystemSlot& Slot(int typeId);
  void* Lookup(int typeId) const {
    auto index = static_cast<size_t>(typeId);
    return index < subsystems_.size() ? subsystems_[index].object : nullptr;
  }
  [[noreturn]] void MissingSubsystem(std::string_view typeName) const;

  Clock clock_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;
  Random random_;
  Logger logger_;
  TraceSink* trace_ = nullptr;
  std::vector<SubsystemSlot> subsystems_;

  SceneList scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                 // creation order
  std::vector<Behaviour*> pendingCreates_;
  // Those of behaviours_ still waiting for OnFirstFrame, and those with an OnFrame or an
  // OnPhysicsStep of their own (the others are not stepped).
  std::vector<Behaviour*> unstarted_;
  std::vector<Behaviour*> framed_;
  std::vector<Behaviour*> stepped_;
  // The places in framed_ of those on persistent objects, which OnFrame reaches first: kept
  // apart so that a scene's crowd is walked once a frame, not once for each of the two groups.
  // Gathered again once framed_ or an object's persistence has changed (frameOrderChanges_).
  std::vector<size_t> persistentFramed_;
  uint64_t frameOrderChanges_ = 0;
  uint64_t persistentFramedAt_ = ~uint64_t{0};
  std::vector<std::vector<Component*>> byType_;
  // The objects of each name in creation order, so that looking one up by name (scripts and
  // the QA bot do, every frame) reads no other names.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byName_;
  uint64_t nextSerial_ = 1;
  uint64_t destroyed_ = 0;
  uint64_t added_ = 0;
  int building_ = 0;
  int targetFrameRate_ = -1;
  bool screenNeverSleeps_ = false;
  bool flushing_ = false;
  bool destroyPending_ = false;
#ifdef BF_STRICT_REFERENCES
  bool strictReferences_ = true;
#else
  bool strictReferences_ = false;
#endif
  std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace bf
