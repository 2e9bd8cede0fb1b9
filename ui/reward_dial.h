#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace bf {

class BarTest;
class Image;
class Label;

// The win screen's dial under the reward needle: the arc of each multiplier the needle can
// pay, labelled with it, for the sweep under way. The multiplier follows the sweep's progress
// whichever way the needle goes, so the arcs change sides when it turns, and what the needle
// points at is what the labels (and the reward) pay.
class RewardDial : public Behaviour {
  BF_COMPONENT(RewardDial, Behaviour)

  Ref<BarTest> _bar;
  // Radial-filled discs (clockwise from their top) centred on the needle's pivot, one a
  // multiplier in the order the sweep meets them, each with its label.
  std::vector<Ref<Image>> _zones;
  std::vector<Ref<Label>> _labels;
  // How far from the pivot the labels stand, in canvas units.
  float labelRadius = 290;

  // A stretch of a sweep (progress from, to) that pays one shown multiplier.
  struct Stretch {
    float from;
    float to;
    std::string text;
  };
  // The stretches of a sweep, in order, as the labels round the multiplier.
  static std::vector<Stretch> Stretches();
  // The needle's angle at progress `v` of a sweep from `from` to `to` degrees.
  static float AngleAt(float from, float to, float v) { return from + (to - from) * v; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  std::vector<Stretch> stretches_;
  bool sweeping_ = false;
  int sweepDirection_ = 0;
  float sweepFrom_ = 0;
};

}  // namespace bf
