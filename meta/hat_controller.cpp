/*
 * Swaps hats by index: an id outside the list changes nothing, and hiding comes before showing, so
 * repeating the current id leaves it visible.
 */
#include "meta/hat_controller.h"

namespace bf {

void HatController::ActivateHats(int id) {
  if (id < 0 || static_cast<size_t>(id) >= _hats.size()) return;
  if (currentlyActiveHat >= 0 && static_cast<size_t>(currentlyActiveHat) < _hats.size())
    if (SceneObject* old = _hats[static_cast<size_t>(currentlyActiveHat)].Get())
      old->SetActive(false);
  currentlyActiveHat = id;
  if (SceneObject* hat = _hats[static_cast<size_t>(id)].Get()) hat->SetActive(true);
}

}  // namespace bf
