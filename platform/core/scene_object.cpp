/*
 * Implements the object tree: world-space values worked out from local ones, and the active and
 * persistence flags that pass down from parent to child. Transform stores local values and walks
 * the parent links on each world read, so nothing cached goes stale when an ancestor moves.
 * SceneObject updates its own links and flags first and makes its activation calls to the engine
 * after that, when the whole subtree is in its new state.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace bf {

// --- Component ---

const std::string& Component::Name() const {
  return object_->Name();
}

// Numbers types from 0 in the order they first ask; TypeIdOf keeps the answer in a static, so its
// later calls don't come here.
int NextTypeId() {
  static int next = 0;
  return next++;
}

// --- Transform ---

SceneObject* Transform::Parent() const {
  return owner_.Parent();
}
size_t Transform::ChildCount() const {
  return owner_.ChildCount();
}
SceneObject* Transform::Child(size_t index) const {
  return owner_.Child(index);
}
SceneObject* Transform::Find(std::string_view childName) const {
  return owner_.FindChild(childName);
}

Mat4 Transform::LocalMatrix() const {
  return glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(Mat4(1.0f), localScale_);
}

// Each ancestor's matrix goes on the left, so a point meets the object's own scale, rotation and
// offset first and the root's last.
Mat4 Transform::LocalToWorld() const {
  Mat4 m = LocalMatrix();
  for (SceneObject* p = owner_.Parent(); p; p = p->Parent())
    m = p->GetTransform().LocalMatrix() * m;
  return m;
}

Mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Quat Transform::Rotation() const {
  Quat r = localRotation_;
  for (SceneObject* p = owner_.Parent(); p; p = p->Parent())
    r = p->GetTransform().localRotation_ * r;
  return r;
}

// Solves world = parent * local for the local rotation; normalising keeps rounding errors of the
// inverse and product from building up in the stored value.
void Transform::SetRotation(const Quat& world) {
  SceneObject* parent = owner_.Parent();
  localRotation_ =
      parent ? glm::normalize(glm::inverse(parent->GetTransform().Rotation()) * world) : world;
}

void Transform::LookAt(const Vec3& worldPoint) {
  Vec3 d = worldPoint - Position();
  float level = std::sqrt(d.x * d.x + d.z * d.z);
  if (level < 1e-6f && std::abs(d.y) < 1e-6f) return;
  // With d = (1, 0, 0) level is 1, yaw 90 and pitch 0; with d = (0, 2, 0) level is 0 and pitch
  // -90, since a point above needs a negative pitch.
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  float pitch = glm::degrees(std::atan2(-d.y, level));
  SetEulerAngles({pitch, yaw, 0});
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (SceneObject* p = owner_.Parent(); p; p = p->Parent())
    s *= p->GetTransform().localScale_;
  return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const {
  return Rotation() * local;
}

// --- SceneObject ---

SceneObject::SceneObject(Engine& engine, std::string name, uint64_t serial)
    : engine_(engine), name_(std::move(name)), serial_(serial), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
  if (name == name_) return;
  engine_.Rename(*this, std::move(name));
}

void SceneObject::Attach(std::unique_ptr<Component> component, TypeIds ids,
                         SteppedCallIns stepped) {
  // Set before Register, so the engine is handed a component that already knows its object and
  // type ids.
  component->object_ = this;
  component->typeIds_ = std::move(ids);
  component->stepped_ = stepped;
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_.Register(c);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  // Under an inactive parent just activeSelf_ changes and the engine is not called; the new flag
  // takes effect once the parent is active again.
  if (was == activeInHierarchy_) return;
  if (activeInHierarchy_)
    engine_.OnActivated(*this);
  else
    engine_.OnDeactivated(*this);
}

// A parent's state overrides the object's own mark, so persistent_ counts only at a root. Each
// object is settled before its children, which read its result.
void SceneObject::RefreshPersistence() {
  bool was = inPersistent_;
  inPersistent_ = parent_ ? parent_->inPersistent_ : persistent_;
  if (was != inPersistent_) ++engine_.frameOrderChanges_;
  for (auto* child : children_)
    child->RefreshPersistence();
}

void SceneObject::RefreshActiveInHierarchy() {
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  for (auto* child : children_)
    child->RefreshActiveInHierarchy();
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
  for (auto* child : children_)
    if (child->name_ == childName) return child;
  return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view descendantName) const {
  for (auto* child : children_) {
    if (child->name_ == descendantName) return child;
    if (auto* found = child->FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Read before the links change, as these values are derived from the old parents.
  Vec3 position = transform_.Position();
  Quat rotation = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    // A world scale of 6 under a parent of 2 gives a local scale of 3; without a parent the
    // divisor is 1.
    Vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : Vec3(1);
    transform_.SetLocalScale(scale / parentScale);
  }
  RefreshPersistence();
  bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  if (was != activeInHierarchy_) {
    if (activeInHierarchy_)
      engine_.OnActivated(*this);
    else
      engine_.OnDeactivated(*this);
  }
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_)
    o = o->parent_;
  return *o;
}

}  // namespace bf
