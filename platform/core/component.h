#pragma once

#include <string>
#include <type_traits>

#include "platform/core/ref.h"
#include "platform/core/type_id.h"

namespace bf {

class Behaviour;
class Engine;
class SceneObject;
class Transform;

// Which of the call-ins the engine steps through every frame a component type has its own of
// (false only where it is sure the type keeps the base's, which does nothing): the engine
// leaves a behaviour out of the steps it has nothing for.
struct SteppedCallIns {
  bool frame = true;
  bool physics = true;
};
template <class T>
constexpr SteppedCallIns SteppedCallInsOf() {
  SteppedCallIns c;
  // A call-in the type declares (or a base below Behaviour does) names that class; one it
  // cannot name from here (declared private) counts as its own.
  if constexpr (requires { &T::OnFrame; })
    c.frame = !std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>;
  if constexpr (requires { &T::OnPhysicsStep; })
    c.physics = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;
  return c;
}

// Declares a component type to the engine: its own type id and its base's, so that
// find-by-type finds a `CaseFindManager` when asked for a `LocalGamebase`. Put it first in the
// class body of every component or behaviour; the engine refuses to add a type without it.
#define BF_COMPONENT(Self, Base)                   \
 public:                                           \
  using SelfType = Self;                           \
  static void CollectTypeIds(::bf::TypeIds& ids) { \
    Base::CollectTypeIds(ids);                     \
    ids.push_back(::bf::TypeIdOf<Self>());         \
  }                                                \
  const char* TypeName() const override {          \
    return #Self;                                  \
  }

// Something attached to a scene object: a renderer, a collider, a UI element, a behaviour.
class Component : public Lifetime {
 public:
  using SelfType = Component;
  static void CollectTypeIds(TypeIds& ids) { ids.push_back(TypeIdOf<Component>()); }
  virtual const char* TypeName() const { return "Component"; }

  SceneObject& Object() const { return *object_; }
  // Whether this component is a T (its own type or one of its bases), by the type ids its
  // BF_COMPONENT declared: no run-time type information is asked, so the frame's hot paths
  // may use it.
  template <class T>
  bool Is() const {
    static_assert(std::is_same_v<typename T::SelfType, T>,
                  "declare BF_COMPONENT(Type, Base) at the top of the component's class");
    return HasTypeId(TypeIdOf<T>());
  }
  template <class T>
  T* As() {
    return Is<T>() ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return Is<T>() ? static_cast<const T*>(this) : nullptr;
  }
  // Defined with SceneObject (scene_object.h): behaviours reach their object's transform and
  // the engine all the time.
  inline Transform& GetTransform() const;
  inline Engine& GetEngine() const;
  const std::string& Name() const;

  // A disabled component is left alone by its system (not drawn, not hit, not called).
  bool enabled = true;

 private:
  friend class SceneObject;
  friend class Engine;
  bool HasTypeId(int id) const {
    for (int own : typeIds_)
      if (own == id) return true;
    return false;
  }
  SceneObject* object_ = nullptr;
  TypeIds typeIds_;
  SteppedCallIns stepped_;
};

}  // namespace bf
