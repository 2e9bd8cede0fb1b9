#pragma once

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/pose.h"
#include "platform/anim/shared_pose.h"

namespace bf {

// What a pose function is given: the time since its state began to play (scaled seconds) and
// the animator's parameters by index, bools as 0 or 1.
struct PoseInput {
  float time = 0;
  std::span<const float> values;

  bool Bool(int parameter) const { return Float(parameter) != 0; }
  float Float(int parameter) const {
    return parameter >= 0 && static_cast<size_t>(parameter) < values.size()
               ? values[static_cast<size_t>(parameter)]
               : 0.0f;
  }
};

// Makes one moment of a state: the turns and shifts of the rig's slots. A plain function of its
// input alone (the same time and parameters give the same pose), found by index: a crowd in
// step is posed once and the pose put on every figure of it.
using PoseFunction = void (*)(Pose& pose, const PoseInput& input);

enum class ParameterKind { Bool, Float };

// The states an animator can play and the parameters it carries, shared by every animator
// of one kind of figure. Built once by the game; the engine knows nothing of what the states
// look like, it runs their pose functions over time and parameters.
class AnimationSet {
 public:
  // A state that never settles: it is posed every frame it plays.
  static constexpr float kLoops = std::numeric_limits<float>::infinity();

  // A state and its pose. After `settlesAfter` seconds the pose no longer changes (a fall
  // that ends lying still): it is posed once more at that time and then left alone.
  int AddState(std::string name, PoseFunction pose, float settlesAfter = kLoops);
  int AddBool(std::string name, bool initial = false);
  int AddFloat(std::string name, float initial = 0);
  // When the bool `parameter` turns to `value` while one of `from` plays (any state when
  // `from` is empty), `to` plays. Switches are looked at in the order they were added.
  void AddSwitch(int parameter, bool value, std::vector<int> from, int to);
  struct State {
    std::string name;
    PoseFunction pose = nullptr;
    float settlesAfter = kLoops;
  };
  struct Parameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    float initial = 0;
  };
  struct Switch {
    int parameter = -1;
    bool value = true;
    std::vector<int> from;
    int to = -1;
  };

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name, ParameterKind kind) const;
  const State& StateAt(int index) const { return states_[static_cast<size_t>(index)]; }
  const std::vector<Parameter>& Parameters() const { return parameters_; }
  // The state an animator starts in: the first one added.
  int EntryState() const { return entry_; }
  // The state a bool's change switches to from `current`, or -1.
  int SwitchFor(int parameter, bool value, int current) const;
  // The pose of a state at a time with these parameters. The last one made is kept, so the
  // figures that play the same state from the same moment share one.
  const Pose& PoseAt(int state, float time, std::span<const float> values) const {
    // Every figure of a crowd in step asks for the last one, every frame.
    if (last_.state == state && last_.time == time && SameValues(values)) return last_.pose;
    return MakePose(state, time, values);
  }
  // The number of the pose PoseAt last gave: the same for every figure it was given to until
  // another is made.
  uint64_t PoseSerial() const { return last_.serial; }

  // The crowd's shared poses (Animator::sharePoseInStep): the one led last, if any, and a
  // free one for a new lead, which becomes the latest.
  SharedPose* LatestSharedPose() const { return latestShared_; }
  SharedPose& LeadSharedPose(uint64_t serial) const;

  // True the first time a complaint is made about a name the set lacks: animators log each
  // one once, however many figures share the set.
  bool FirstReport(std::string_view complaint) const;

 private:
  bool SameValues(std::span<const float> values) const {
    if (values.size() != last_.values.size()) return false;
    for (size_t i = 0; i < values.size(); ++i)
      if (values[i] != last_.values[i]) return false;
    return true;
  }
  const Pose& MakePose(int state, float time, std::span<const float> values) const;

  std::vector<State> states_;
  std::vector<Parameter> parameters_;
  std::vector<Switch> switches_;
  int entry_ = 0;
  mutable std::vector<std::string> reported_;
  struct LastPose {
    uint64_t serial = 0;
    int state = -1;
    float time = 0;
    std::vector<float> values;
    Pose pose;
  };
  mutable LastPose last_;
  mutable uint64_t poses_ = 0;
  mutable std::vector<std::unique_ptr<SharedPose>> shared_;
  mutable SharedPose* latestShared_ = nullptr;
};

}  // namespace bf
