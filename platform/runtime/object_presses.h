#pragma once

#include "platform/core/ref.h"

namespace bf {

class Engine;
class InputState;
class SceneObject;
class UISystem;

// Presses on scene objects: when the primary pointer goes down and is not over a control, a
// ray from the main camera through it finds the first collider; that object's behaviours get
// OnPress, and OnRelease when the press ends, wherever the pointer is then.
class ObjectPresses {
 public:
  explicit ObjectPresses(Engine& engine) : engine_(engine) {}
  void Process(const InputState& input, const UISystem& ui);

 private:
  Engine& engine_;
  Ref<SceneObject> pressed_;
};

}  // namespace bf
