#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace bf {

class Engine;
class SceneObject;

// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
// World values are derived from the parents on every read.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  const Vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
  const Quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& r) { localRotation_ = r; }
  Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = EulerDegrees(degrees); }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) { localScale_ = s; }

  // Inline (defined with SceneObject): a crowd's roots are read and moved every step.
  inline Vec3 Position() const;
  inline void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
  // Turns the object so that its forward axis (+z) points at a world point, without roll;
  // a point where the object stands leaves it as it is.
  void LookAt(const Vec3& worldPoint);
  // The product of the scales up the hierarchy (exact without rotated, non-uniform parents).
  Vec3 LossyScale() const;

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 Forward() const { return TransformDirection({0, 0, 1}); }
  Vec3 Right() const { return TransformDirection({1, 0, 0}); }
  Vec3 Up() const { return TransformDirection({0, 1, 0}); }

  SceneObject* Parent() const;
  size_t ChildCount() const;
  SceneObject* Child(size_t index) const;
  SceneObject* Find(std::string_view childName) const;

 private:
  SceneObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = kIdentityRotation;
  Vec3 localScale_{1, 1, 1};
};

// A thing in a scene: a name, a tag, an active flag, a transform, components and children.
// Created and destroyed through the engine; the engine owns it.
class SceneObject : public Lifetime {
 public:
  SceneObject(Engine& engine, std::string name, uint64_t serial);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  SceneObject* FindChild(std::string_view childName) const;
  // A descendant at any depth, depth first, in child order.
  SceneObject* FindDescendant(std::string_view descendantName) const;
  // Re-parents. With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = false);
  SceneObject& Root();

  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_same_v<typename T::SelfType, T>,
                  "declare BF_COMPONENT(Type, Base) at the top of the component's class");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    TypeIds ids;
    T::CollectTypeIds(ids);
    Attach(std::move(component), std::move(ids), SteppedCallInsOf<T>());
    return added;
  }
  // The first component of type T (or derived from it) on this object.
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = c->As<T>()) return t;
    return nullptr;
  }
  // On this object or the first descendant that has one, depth first.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = c->As<T>()) out.push_back(t);
    for (auto* child : children_)
      child->GetAllInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  Engine& GetEngine() const { return engine_; }
  // On an object marked to survive scene loads, or under one.
  bool IsPersistent() const { return inPersistent_; }
  bool IsBeingDestroyed() const { return pendingDestroy_; }
  uint64_t Serial() const { return serial_; }

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component, TypeIds ids, SteppedCallIns stepped);
  void RefreshActiveInHierarchy();
  void RefreshPersistence();

  Engine& engine_;
  std::string name_;
  std::string tag_;
  uint64_t serial_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool inPersistent_ = false;
  bool pendingDestroy_ = false;
  bool dying_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

inline Vec3 Transform::Position() const {
  SceneObject* parent = owner_.Parent();
  if (!parent) return localPosition_;
  return parent->GetTransform().TransformPoint(localPosition_);
}
inline void Transform::SetPosition(const Vec3& world) {
  SceneObject* parent = owner_.Parent();
  localPosition_ = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}
inline Transform& Component::GetTransform() const {
  return object_->GetTransform();
}
inline Engine& Component::GetEngine() const {
  return object_->GetEngine();
}

}  // namespace bf
