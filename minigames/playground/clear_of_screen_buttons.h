#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace bf {

// Keeps a world button (a price tag that follows its object as the view pans) clear of the
// screen's fixed elements: while its place overlaps one that is shown, the tag is folded away
// (scale 0: neither drawn nor pressable), so it never lies over or under them.
class ClearOfScreenButtons : public Behaviour {
  BF_COMPONENT(ClearOfScreenButtons, Behaviour)

  std::vector<Ref<SceneObject>> fixed;

  void OnFrame() override;
  // Whether the tag, at full size, overlaps a shown fixed element now.
  bool Covered() const;
};

}  // namespace bf
