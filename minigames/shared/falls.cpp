#include "minigames/shared/falls.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace bf {

namespace {
// In the box's own units: its height is 1, so this is the depth in heights of the box.
constexpr float kCatchDepth = 40.0f;
// A standing figure of height 1.8 in its own units, its origin at its feet.
constexpr Vec3 kFigureSize{0.8f, 1.8f, 0.6f};
}  // namespace

void CatchFalls(SceneObject& floor) {
  BoxCollider& catcher = floor.Add<BoxCollider>(Vec3(1, kCatchDepth, 1));
  // The top stays the box's top (+0.5); the rest reaches down.
  catcher.center = {0, 0.5f - kCatchDepth / 2, 0};
}

void MakeFallingCharacter(SceneObject& character) {
  character.Add<Rigidbody>().isKinematic = true;
  BoxCollider& collider = character.Add<BoxCollider>(kFigureSize);
  collider.center = {0, kFigureSize.y / 2, 0};
  collider.enabled = false;
}

void LetFall(SceneObject& character) {
  if (auto* collider = character.Get<BoxCollider>()) collider->enabled = true;
  if (auto* body = character.Get<Rigidbody>()) body->isKinematic = false;
}

}  // namespace bf
