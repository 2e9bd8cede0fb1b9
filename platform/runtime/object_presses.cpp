/*
 * Turns pointer presses into OnPress and OnRelease calls on the scene object under the pointer.
 * The release is handled before the new press, so a frame with both ends the old press first. The
 * pressed object is held between frames as a Ref, so one destroyed in the meantime gets no
 * release.
 */
#include "platform/runtime/object_presses.h"

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace bf {

namespace {
template <class Call>
void TellBehaviours(SceneObject& object, Call call) {
  // Copy the list: a handler may add components.
  std::vector<Behaviour*> targets;
  for (auto& c : object.Components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.push_back(b);
  Ref<SceneObject> alive(object);
  for (auto* b : targets) {
    // Tested before every call, since the handler before may have destroyed the object; `alive`
    // comes first because the other two tests read memory that would then be gone.
    if (!alive || !b->enabled || !object.ActiveInHierarchy()) break;
    call(*b);
  }
}
}  // namespace

void ObjectPresses::Process(const InputState& input, const UISystem& ui) {
  if (input.GetPointerUp()) {
    if (SceneObject* was = pressed_.Get()) {
      pressed_.Reset();
      TellBehaviours(*was, [](Behaviour& b) { b.OnRelease(); });
    }
  }
  if (!input.GetPointerDown() || ui.IsPointerOverControl()) return;
  Camera* camera = Camera::Main(engine_);
  if (!camera) return;
  Ray ray = camera->ScreenPointToRay(input.PointerPosition());
  auto hit = engine_.GetPhysics().Raycast(ray.origin, ray.direction);
  if (!hit) return;
  SceneObject& object = hit->collider->Object();
  pressed_ = Ref<SceneObject>(object);
  TellBehaviours(object, [](Behaviour& b) { b.OnPress(); });
}

}  // namespace bf
