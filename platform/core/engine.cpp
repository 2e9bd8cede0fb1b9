/*
 * Owns the scene objects and takes their behaviours through creation, first frame, frames, physics
 * steps and destruction. A behaviour sits in several lists at once, and the phases walk them by
 * index because handlers may add to them. Destroy and LoadScene only mark what is to happen;
 * DestroyPending and ApplySceneLoad carry it out through DestroyNow, which clears objects out of
 * the lists before freeing them. While building_ is above zero no OnCreate runs, so a scene or
 * template is complete before its behaviours start.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <string>

#include <cstdio>
#include <cstdlib>

#include "platform/core/behaviour.h"

namespace bf {

Engine::Engine(uint64_t seed) : routines_(clock_), invokes_(clock_), random_(seed) {
  clock_.timeScaleChanged.Subscribe(
      [this](float scale) { Trace(TraceRecord("timescale").Add("value", scale)); });
}

Engine::~Engine() {
  // Done before the members go, since OnDestroy handlers and the stopping of routines still use
  // them.
  DestroyAll();
}

void Engine::DestroyAll() {
  std::vector<SceneObject*> all;
  for (auto& o : objects_) {
    // Marking comes before any OnDestroy, so a handler's lookup by name skips the objects being
    // torn down.
    o->pendingDestroy_ = true;
    all.push_back(o.get());
  }
  DestroyNow(all);
}

void Engine::ReportMissingReference(const Component& owner, std::string_view field) {
  std::string key = std::string(owner.TypeName()) + "." + std::string(field);
  std::string line = std::string(owner.TypeName()) + " on \"" + owner.Name() +
                     "\": the scene did not set " + std::string(field);
  if (strictReferences_) {
    Log(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
  }
  // Keyed by type and field, not by object: ten objects with the same field unset log one line,
  // naming the first.
  if (reportedMissing_.insert(key).second) Log(line + "; skipping what needs it");
}

// --- subsystems ---

Engine::SubsystemSlot& Engine::Slot(int typeId) {
  if (static_cast<size_t>(typeId) >= subsystems_.size())
    subsystems_.resize(static_cast<size_t>(typeId) + 1);
  return subsystems_[static_cast<size_t>(typeId)];
}

void Engine::MissingSubsystem(std::string_view typeName) const {
  std::string line = "No " + std::string(typeName) + " has been provided to the engine";
  Log(line);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
}

// --- objects ---

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent, bool active) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextSerial_++));
  SceneObject& object = *objects_.back();
  // A new serial is the highest yet, so appending keeps the name's list in creation order.
  Named(object.name_).push_back(&object);
  object.activeSelf_ = active;
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  object.RefreshPersistence();
  object.RefreshActiveInHierarchy();
  return object;
}

// Needs typeIds_ and stepped_ filled in beforehand. The component is listed under each of its type
// ids, bases included, so a lookup by a base type finds it too.
void Engine::Register(Component& component) {
  ++added_;
  for (int id : component.typeIds_) {
    if (static_cast<size_t>(id) >= byType_.size()) byType_.resize(static_cast<size_t>(id) + 1);
    byType_[static_cast<size_t>(id)].push_back(&component);
  }
  if (auto* b = component.As<Behaviour>()) {
    behaviours_.push_back(b);
    pendingCreates_.push_back(b);
    unstarted_.push_back(b);
    if (component.stepped_.frame) {
      framed_.push_back(b);
      // RunFrames caches positions in framed_; the count tells it to work them out again.
      ++frameOrderChanges_;
    }
    if (component.stepped_.physics) stepped_.push_back(b);
  }
}

std::vector<SceneObject*>& Engine::Named(std::string_view name) {
  auto it = byName_.find(name);
  if (it == byName_.end())
    it = byName_.emplace(std::string(name), std::vector<SceneObject*>{}).first;
  return it->second;
}

void Engine::Rename(SceneObject& object, std::string name) {
  // Looked up before name_ changes, as the entry is keyed by the old name.
  auto old = byName_.find(object.name_);
  std::erase(old->second, &object);
  if (old->second.empty()) byName_.erase(old);
  object.name_ = std::move(name);
  std::vector<SceneObject*>& named = Named(object.name_);
  // Goes back in by age, not at the end: serial 5 joining 3 and 8 lands between them, so
  // FindObjectByName still meets the oldest first.
  auto later = std::find_if(named.begin(), named.end(), [&](const SceneObject* other) {
    return other->serial_ > object.serial_;
  });
  named.insert(later, &object);
}

// Marks the object and its subtree, which hides them from lookups and frame calls at once; the
// memory stays until DestroyNow.
void Engine::Destroy(SceneObject& object) {
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  destroyPending_ = true;
  for (auto* child : object.children_)
    Destroy(*child);
}

SceneObject& Engine::Instantiate(const Template& from, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
  // Holds OnCreate back until the copy has its parent and place. The count nests, so a template
  // built inside a scene build leaves the flush to the scene.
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
  // The mark goes on the root because DestroyNow takes children along with their parent: a
  // persistent child under an ordinary root would be lost at the next scene load.
  SceneObject& root = object.Root();
  root.persistent_ = true;
  root.RefreshPersistence();
}

SceneObject* Engine::FindObjectByName(std::string_view name, bool includeInactive) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (SceneObject* o : it->second)
    if (!o->pendingDestroy_ && (includeInactive || o->activeInHierarchy_)) return o;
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

// Requiring started_ keeps OnFrame and OnPhysicsStep from coming before OnFirstFrame.
bool Engine::IsRunnable(const Behaviour& b) const {
  return b.created_ && b.started_ && b.enabled && b.Object().activeInHierarchy_ &&
         !b.Object().pendingDestroy_;
}

// --- creation and activation ---

void Engine::CallCreate(Behaviour& b) {
  // Set first, so that an activation from inside this OnCreate does not call it a second time.
  b.created_ = true;
  b.OnCreate();
}

void Engine::FlushCreates() {
  // A call from inside an OnCreate returns here and the outer loop reaches the new behaviours
  // later, so an Instantiate made there returns before its copy has had OnCreate.
  if (building_ > 0 || flushing_ || pendingCreates_.empty()) return;
  flushing_ = true;
  // OnCreate may make more objects; they are appended and handled in this same pass.
  for (size_t i = 0; i < pendingCreates_.size(); ++i) {
    Behaviour* b = pendingCreates_[i];
    // One on an inactive object leaves the queue without its OnCreate; OnActivated makes the call
    // when the object first becomes active.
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
  // Gathered first and called afterwards, since an OnCreate may change the very tree being walked.
  std::vector<Behaviour*> toCreate;
  ForEachInSubtree(object, [&](SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    for (auto& c : o.components_)
      if (auto* b = c->As<Behaviour>(); b && !b->created_) toCreate.push_back(b);
  });
  // Tested again, as an earlier OnCreate in this loop may have led to this one's.
  for (auto* b : toCreate)
    if (!b->created_) CallCreate(*b);
}

void Engine::OnDeactivated(SceneObject& object) {
  // Calls scheduled with Invoke are not cancelled here.
  ForEachInSubtree(object, [&](SceneObject& o) { routines_.StopAllOnObject(o); });
}

// --- scenes ---

void Engine::LoadScene(int index) {
  if (!scenes_.Contains(index)) {
    Log("Scene " + std::to_string(index) + " is not in the build order; staying");
    return;
  }
  // Only noted, so the caller is not destroyed in the middle of its own call; a later request
  // before ApplySceneLoad replaces this one.
  pendingScene_ = index;
}

void Engine::ApplySceneLoad() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  // Cleared before any handler runs, so a LoadScene made by one is kept for the next
  // ApplySceneLoad.
  pendingScene_ = -1;

  std::vector<SceneObject*> doomed;
  for (auto& o : objects_)
    if (!o->IsPersistent()) {
      o->pendingDestroy_ = true;
      doomed.push_back(o.get());
    }
  DestroyNow(doomed);
  sceneCleared.Invoke(index);

  activeScene_ = index;
  ++building_;
  scenes_.At(index).build(*this);
  --building_;
  // Runs before sceneLoaded, so its subscribers find the scene's behaviours created; the second
  // flush serves whatever those subscribers add.
  FlushCreates();
  Trace(TraceRecord("scene").Add("index", index).Add("name", scenes_.At(index).name));
  sceneLoaded.Invoke(index);
  FlushCreates();
}

// --- destruction ---

void Engine::DestroyPending() {
  if (!destroyPending_) return;
  // Cleared first, because an OnDestroy that calls Destroy sets it again for the next pass.
  destroyPending_ = false;
  std::vector<SceneObject*> doomed;
  for (auto& o : objects_)
    if (o->pendingDestroy_ && !o->dying_) doomed.push_back(o.get());
  DestroyNow(doomed);
}

// Goes over the whole batch in passes: collect the subtrees, call OnDestroy, stop timed work,
// clear the lists, then free. The caller's vector grows to hold the children found.
void Engine::DestroyNow(std::vector<SceneObject*>& doomed) {
  if (doomed.empty()) return;
  // Children go with their parents, whatever joined them since the request; each object once,
  // though a scene load names the children along with their parents.
  for (SceneObject* o : doomed)
    o->dying_ = true;
  for (size_t i = 0; i < doomed.size(); ++i) {
    for (auto* child : doomed[i]->children_)
      if (!child->dying_) {
        child->dying_ = true;
        doomed.push_back(child);
      }
  }
  // Handlers run while the whole batch still exists, so one may read its parent or a sibling. A
  // behaviour that never had OnCreate gets no OnDestroy.
  for (SceneObject* o : doomed)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (auto* b = o->components_[i]->As<Behaviour>(); b && b->created_) b->OnDestroy();
  // After the handlers, since an OnDestroy may itself start a routine or schedule a call.
  for (SceneObject* o : doomed)
    for (auto& c : o->components_)
      if (auto* b = c->As<Behaviour>()) {
        routines_.StopAllOf(*b);
        invokes_.CancelAllOf(*b);
      }
  // Reads through the component to its object, so the lists must be cleared before objects_ lets
  // go of anything.
  auto dying = [](const Component* c) { return c->object_->dying_; };
  for (auto& list : byType_)
    std::erase_if(list, dying);
  for (auto* list : {&behaviours_, &pendingCreates_, &unstarted_, &framed_, &stepped_})
    std::erase_if(*list, dying);
  // Erasing shifts positions in framed_, so the cached ones no longer hold.
  ++frameOrderChanges_;
  for (SceneObject* o : doomed) {
    // A dying parent is freed in this same batch, so only a surviving one needs its list mended.
    if (o->parent_ && !o->parent_->dying_) std::erase(o->parent_->children_, o);
    auto named = byName_.find(o->name_);
    std::erase(named->second, o);
    if (named->second.empty()) byName_.erase(named);
  }
  destroyed_ += doomed.size();
  // Destruction asked for by OnDestroy handlers waits for the end of the frame.
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->dying_; });
}

// --- the frame ---

void Engine::RunFirstFrames() {
  // Behaviours made meanwhile join the end of the list and wait for their OnCreate.
  bool started = false;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Behaviour* b = unstarted_[i];
    // A disabled or inactive behaviour stays listed and is tried again at the next call.
    if (b->created_ && !b->started_ && b->enabled && b->Object().activeInHierarchy_ &&
        !b->Object().pendingDestroy_) {
      b->started_ = true;
      started = true;
      b->OnFirstFrame();
    }
  }
  // Erased only after the loop, so the index holds while handlers run.
  if (started) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

// Persistent objects go first, then the rest, each group in the order of framed_. With A, P, B, Q
// listed and P and Q persistent, the cache holds 1 and 3 and the calls run P, Q, A, B.
void Engine::RunFrames() {
  if (persistentFramedAt_ != frameOrderChanges_) {
    persistentFramed_.clear();
    for (size_t i = 0; i < framed_.size(); ++i)
      if (framed_[i]->Object().IsPersistent()) persistentFramed_.push_back(i);
    persistentFramedAt_ = frameOrderChanges_;
  }
  for (size_t i : persistentFramed_) {
    Behaviour* b = framed_[i];
    if (IsRunnable(*b) && b->Object().IsPersistent()) b->OnFrame();
    if (persistentFramedAt_ == frameOrderChanges_) continue;
    // That OnFrame made an object persistent (or a behaviour): the rest of the first group is
    // found by looking at every behaviour after it, as the list no longer tells.
    for (++i; i < framed_.size(); ++i) {
      b = framed_[i];
      if (IsRunnable(*b) && b->Object().IsPersistent()) b->OnFrame();
    }
    break;
  }
  // The size is read afresh each time, so a behaviour added by an OnFrame is reached in this pass,
  // but IsRunnable holds it back until it has started.
  for (size_t i = 0; i < framed_.size(); ++i) {
    Behaviour* b = framed_[i];
    if (IsRunnable(*b) && !b->Object().IsPersistent()) b->OnFrame();
  }
}

void Engine::RunPhysicsSteps() {
  for (size_t i = 0; i < stepped_.size(); ++i) {
    Behaviour* b = stepped_[i];
    if (IsRunnable(*b)) b->OnPhysicsStep();
  }
}

void Engine::NotifyPause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // Asks less than IsRunnable does: a behaviour still waiting for its first frame is told as
    // well.
    if (b->created_ && b->enabled && b->Object().activeInHierarchy_) b->OnPause(paused);
  }
}

void Engine::NotifyFocus(bool focused) {
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->created_ && b->enabled && b->Object().activeInHierarchy_) b->OnFocus(focused);
  }
}

}  // namespace bf
