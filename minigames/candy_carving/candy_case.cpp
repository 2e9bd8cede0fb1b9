/*
 * Reads a candy form's children as its path markers and frees the piece on one of them.
 */
#include "minigames/candy_carving/candy_case.h"

#include "platform/physics/rigidbody.h"

namespace bf {

std::vector<Ref<SceneObject>> CandyCase::GetAllChilds() const {
  std::vector<Ref<SceneObject>> markers;
  for (SceneObject* child : Object().Children())
    markers.emplace_back(child);
  return markers;
}

void CandyCase::BreakCandyPiece(SceneObject& child) {
  SceneObject* piece = child.Child(0);
  if (!piece) return;
  // No longer kinematic, the body is moved by physics.
  if (auto* body = piece->Get<Rigidbody>()) body->isKinematic = false;
}

}  // namespace bf
