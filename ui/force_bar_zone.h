#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class ForceBar;
class Image;

// Draws the force bar's good zone on its dial: the arc the arrow crosses while the bar value is
// inside the zone, for the sweep under way (or the next one). The value climbs from 0 to 60
// over each sweep whichever way it goes, so the arc lies at the same distance from the start
// of each sweep and changes sides when the arrow turns.
class ForceBarZone : public Behaviour {
  BF_COMPONENT(ForceBarZone, Behaviour)

  Ref<ForceBar> _forceBar;
  // A radial-filled image (clockwise from its top) centred on the arrow's pivot, turned and
  // filled here to cover the arc.
  Ref<Image> _zone;

  // The arrow angle (degrees about z) at which a sweep from `from` to `to` has the bar value
  // `value`.
  static float AngleAt(float from, float to, float value);

  void OnFrame() override;

 private:
  bool sweeping_ = false;
  int sweepDirection_ = 0;
  float sweepFrom_ = 0;
};

}  // namespace bf
