#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace bf {

class Label;

// Lays out the numbers over the computer contestants' heads after everything has moved this
// frame: each just above its head, sized by its distance from the camera (as the view's zoom
// shows it) and fading out far away; where two would overlap the nearer one is kept; the dead
// have none.
class NumberLabelLayout : public Behaviour {
  BF_COMPONENT(NumberLabelLayout, Behaviour)

  // Where the head's top stands above the contestant's origin.
  float headHeight = 2.0f;
  // Up to this distance a label has its full size; further on it shrinks with the distance,
  // down to `smallestScale`.
  float fullSizeDistance = 11.0f;
  float smallestScale = 0.5f;
  // Labels fade between these distances and are not drawn beyond the second.
  float fadeStart = 20.0f;
  float fadeEnd = 32.0f;

  void OnFirstFrame() override;

  // One pass over every label; the routine calls it once a frame.
  void Layout();

 private:
  struct Placed {
    Label* label;
    float distance;
    Vec2 min;
    Vec2 max;
  };
  Routine EveryFrame();
  bool Overlaps(const Placed& p, size_t kept) const;

  std::vector<Placed> placed_;
};

}  // namespace bf
