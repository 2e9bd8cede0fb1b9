#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace bf {

// Keeps a world button (a price tag that follows its object as the view pans) whole on screen
// and clear of the screen's fixed elements. A tag whose place reaches past a side of the screen
// is moved in to lie along it, as long as its object's point is on screen; once that point has
// left the screen, or while the tag overlaps a fixed element that is shown, the tag is folded
// away (scale 0: neither drawn nor pressable), so it is never cut by an edge nor lies over or
// under the fixed elements. Runs after the tag's anchor has placed it for the frame.
class ClearOfScreenButtons : public Behaviour {
  BF_COMPONENT(ClearOfScreenButtons, Behaviour)

  std::vector<Ref<SceneObject>> fixed;

  void OnFrame() override;
  // Whether the tag, at full size, overlaps a shown fixed element now.
  bool Covered() const;

 private:
  // Moves the tag inside the screen's edges; false when its point is off the screen.
  bool KeepOnScreen();
};

}  // namespace bf
