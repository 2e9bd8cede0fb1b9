#include "platform/core/engine.h"

#include <algorithm>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/input/input_state.h"
#include "platform/input/object_presses.h"
#include "platform/physics/physics.h"
#include "platform/prefs/preferences_store.h"
#include "platform/services/service_hub.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/ui_system.h"

namespace bf {

Engine::Engine(PreferencesStore& prefs, uint64_t seed)
    : prefs_(prefs),
      routines_(clock_),
      invokes_(clock_),
      random_(seed),
      tweens_(std::make_unique<TweenService>(*this)),
      input_(std::make_unique<InputState>()),
      ui_(std::make_unique<UISystem>(*this)),
      physics_(std::make_unique<Physics>(*this)),
      presses_(std::make_unique<ObjectPresses>(*this)) {
  clock_.timeScaleChanged.Subscribe(
      [this](float scale) { Trace(TraceRecord("timescale").Add("value", scale)); });
}

Engine::~Engine() {
  std::vector<SceneObject*> all;
  for (auto& o : objects_) {
    o->pendingDestroy_ = true;
    all.push_back(o.get());
  }
  DestroyNow(all);
}

// --- objects ---

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent, bool active) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextSerial_++));
  SceneObject& object = *objects_.back();
  object.activeSelf_ = active;
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  object.RefreshActiveInHierarchy();
  return object;
}

void Engine::Register(Component& component) {
  for (int id : component.typeIds_) {
    if (static_cast<size_t>(id) >= byType_.size()) byType_.resize(static_cast<size_t>(id) + 1);
    byType_[static_cast<size_t>(id)].push_back(&component);
  }
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    behaviours_.push_back(b);
    pendingCreates_.push_back(b);
  }
}

void Engine::Destroy(SceneObject& object) {
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  destroyPending_ = true;
  for (auto* child : object.children_)
    Destroy(*child);
}

SceneObject& Engine::Instantiate(const Template& from, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
  ++building_;
  SceneObject& root = from.build(*this);
  if (parent) root.SetParent(parent);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  --building_;
  FlushCreates();
  return root;
}

void Engine::MarkPersistent(SceneObject& object) {
  object.Root().persistent_ = true;
}

SceneObject* Engine::FindObjectByName(std::string_view name, bool includeInactive) const {
  for (auto& o : objects_)
    if (o->name_ == name && !o->pendingDestroy_ && (includeInactive || o->activeInHierarchy_))
      return o.get();
  return nullptr;
}

const std::vector<Component*>& Engine::TypeList(int typeId) const {
  static const std::vector<Component*> kNone;
  if (static_cast<size_t>(typeId) >= byType_.size()) return kNone;
  return byType_[static_cast<size_t>(typeId)];
}

bool Engine::IsFindable(const Component& c) const {
  return c.object_->activeInHierarchy_ && !c.object_->pendingDestroy_;
}

bool Engine::IsRunnable(const Behaviour& b) const {
  return b.created_ && b.started_ && b.enabled && b.Object().activeInHierarchy_ &&
         !b.Object().pendingDestroy_;
}

// --- creation and activation ---

void Engine::CallCreate(Behaviour& b) {
  b.created_ = true;
  b.OnCreate();
}

void Engine::FlushCreates() {
  if (building_ > 0 || flushing_ || pendingCreates_.empty()) return;
  flushing_ = true;
  // OnCreate may make more objects; they are appended and handled in this same pass.
  for (size_t i = 0; i < pendingCreates_.size(); ++i) {
    Behaviour* b = pendingCreates_[i];
    if (!b->created_ && b->Object().activeInHierarchy_ && !b->Object().pendingDestroy_)
      CallCreate(*b);
  }
  pendingCreates_.clear();
  flushing_ = false;
}

namespace {
template <class Fn>
void ForEachInSubtree(SceneObject& object, Fn&& fn) {
  fn(object);
  for (size_t i = 0; i < object.ChildCount(); ++i)
    ForEachInSubtree(*object.Child(i), fn);
}
}  // namespace

void Engine::OnActivated(SceneObject& object) {
  if (building_ > 0) return;
  std::vector<Behaviour*> toCreate;
  ForEachInSubtree(object, [&](SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    for (auto& c : o.components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->created_) toCreate.push_back(b);
  });
  for (auto* b : toCreate)
    if (!b->created_) CallCreate(*b);
}

void Engine::OnDeactivated(SceneObject& object) {
  ForEachInSubtree(object, [&](SceneObject& o) { routines_.StopAllOnObject(o); });
}

// --- scenes ---

void Engine::LoadScene(int index) {
  if (!scenes_.Contains(index)) {
    Log("Scene " + std::to_string(index) + " is not in the build order; staying");
    return;
  }
  pendingScene_ = index;
}

void Engine::ApplySceneLoad() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  pendingScene_ = -1;

  std::vector<SceneObject*> doomed;
  for (auto& o : objects_)
    if (!o->IsPersistent()) {
      o->pendingDestroy_ = true;
      doomed.push_back(o.get());
    }
  DestroyNow(doomed);
  physics_->NewWorld();

  activeScene_ = index;
  ++building_;
  scenes_.At(index).build(*this);
  --building_;
  FlushCreates();
  Trace(TraceRecord("scene").Add("index", index).Add("name", scenes_.At(index).name));
  sceneLoaded.Invoke(index);
  FlushCreates();
}

// --- destruction ---

void Engine::DestroyPending() {
  if (!destroyPending_) return;
  destroyPending_ = false;
  std::vector<SceneObject*> doomed;
  for (auto& o : objects_)
    if (o->pendingDestroy_ && !o->dying_) doomed.push_back(o.get());
  DestroyNow(doomed);
}

void Engine::DestroyNow(std::vector<SceneObject*>& doomed) {
  if (doomed.empty()) return;
  // Children go with their parents, whatever joined them since the request.
  for (size_t i = 0; i < doomed.size(); ++i) {
    doomed[i]->dying_ = true;
    for (auto* child : doomed[i]->children_)
      if (!child->dying_) {
        child->dying_ = true;
        doomed.push_back(child);
      }
  }
  for (SceneObject* o : doomed)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()); b && b->created_)
        b->OnDestroy();
  for (SceneObject* o : doomed)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        routines_.StopAllOf(*b);
        invokes_.CancelAllOf(*b);
      }
  auto dying = [](const Component* c) { return c->object_->dying_; };
  for (auto& list : byType_)
    std::erase_if(list, dying);
  std::erase_if(behaviours_, dying);
  std::erase_if(pendingCreates_, dying);
  for (SceneObject* o : doomed)
    if (o->parent_ && !o->parent_->dying_) std::erase(o->parent_->children_, o);
  // Destruction asked for by OnDestroy handlers waits for the end of the frame.
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->dying_; });
}

// --- the frame ---

template <class Fn>
void Engine::ForEachRunnable(Fn&& fn) {
  // By index: behaviours made during the pass are appended and wait for their first frame.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (IsRunnable(*b)) fn(*b);
  }
}

void Engine::Frame(double unscaledDelta) {
  clock_.BeginFrame(unscaledDelta);
  frameStarted.Invoke();
  FlushCreates();
  ApplySceneLoad();  // 1
  input_->Latch();   // 2
  ui_->Latch(*input_);
  FlushCreates();
  for (size_t i = 0; i < behaviours_.size(); ++i) {  // 3
    Behaviour* b = behaviours_[i];
    if (b->created_ && !b->started_ && b->enabled && b->Object().activeInHierarchy_ &&
        !b->Object().pendingDestroy_) {
      b->started_ = true;
      b->OnFirstFrame();
    }
  }
  FlushCreates();
  ui_->ProcessPointer(*input_);  // 4
  FlushCreates();
  presses_->Process(*input_, *ui_);
  FlushCreates();
  while (clock_.TakePhysicsStep()) {  // 5
    ForEachRunnable([](Behaviour& b) { b.OnPhysicsStep(); });
    FlushCreates();
    physics_->Step(clock_.PhysicsStep());
    FlushCreates();
  }
  for (size_t i = 0; i < behaviours_.size(); ++i) {  // 6: persistent objects first
    Behaviour* b = behaviours_[i];
    if (IsRunnable(*b) && b->Object().IsPersistent()) b->OnFrame();
  }
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (IsRunnable(*b) && !b->Object().IsPersistent()) b->OnFrame();
  }
  FlushCreates();
  if (services_) services_->Dispatch(clock_.UnscaledTime());
  FlushCreates();
  routines_.ResumeDue();  // 7
  FlushCreates();
  tweens_->Advance(clock_.DeltaTime());  // 8
  invokes_.RunDue();
  FlushCreates();
  DestroyPending();  // 9
  if (prefs_.HasUnsavedChanges()) prefs_.Save();
}

void Engine::Pause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->created_ && b->enabled && b->Object().activeInHierarchy_) b->OnPause(paused);
  }
  if (paused) prefs_.Save();
}

void Engine::Focus(bool focused) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->created_ && b->enabled && b->Object().activeInHierarchy_) b->OnFocus(focused);
  }
}

void Engine::Quit() {
  Pause(true);
  prefs_.Save();
}

}  // namespace bf
