#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/type_id.h"

namespace bf {

class Engine;
class SceneObject;
class Transform;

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
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  const std::string& Name() const;

  // A disabled component is left alone by its system (not drawn, not hit, not called).
  bool enabled = true;

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  TypeIds typeIds_;
};

}  // namespace bf
