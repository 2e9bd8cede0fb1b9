#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace bf {

// One candy form of a case: its children are the knife's markers in path order (marker 0 the
// start). A marker with a child carries a candy piece there (child 0, on a kinematic body
// until it is broken off).
class CandyCase : public Behaviour {
  BF_COMPONENT(CandyCase, Behaviour)

  // The markers, in path order.
  std::vector<Ref<SceneObject>> GetAllChilds() const;
  // Lets the marker's candy piece fall, if it has one.
  void BreakCandyPiece(SceneObject& child);
};

}  // namespace bf
