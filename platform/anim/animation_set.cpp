/*
 * Keeps the states, parameters and switches that animators address by index, together with the
 * last pose made and the poses a crowd shares. The Add functions hand out the indices and the Find
 * functions recover them from a name, or give -1. MakePose stamps each new pose with a higher
 * serial, and an animator joins a shared pose only when that serial matches the pose it was just
 * given.
 */
#include "platform/anim/animation_set.h"

#include <algorithm>

namespace bf {

int AnimationSet::AddState(std::string name, PoseFunction pose, float settlesAfter) {
  states_.push_back({std::move(name), pose, settlesAfter});
  return static_cast<int>(states_.size()) - 1;
}

int AnimationSet::AddBool(std::string name, bool initial) {
  parameters_.push_back({std::move(name), ParameterKind::Bool, initial ? 1.0f : 0.0f});
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimationSet::AddFloat(std::string name, float initial) {
  parameters_.push_back({std::move(name), ParameterKind::Float, initial});
  return static_cast<int>(parameters_.size()) - 1;
}

void AnimationSet::AddSwitch(int parameter, bool value, std::vector<int> from, int to) {
  switches_.push_back({parameter, value, std::move(from), to});
}

int AnimationSet::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationSet::FindParameter(std::string_view name, ParameterKind kind) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].kind == kind && parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The first match wins, so a switch with an empty `from` hides later ones for the same parameter
// and value.
int AnimationSet::SwitchFor(int parameter, bool value, int current) const {
  for (const Switch& s : switches_)
    if (s.parameter == parameter && s.value == value &&
        (s.from.empty() || std::find(s.from.begin(), s.from.end(), current) != s.from.end()))
      return s.to;
  return -1;
}

// The reference returned is to the one kept pose, which the next call overwrites.
const Pose& AnimationSet::MakePose(int state, float time, std::span<const float> values) const {
  last_.serial = ++poses_;
  last_.state = state;
  last_.time = time;
  last_.values.assign(values.begin(), values.end());
  last_.pose.Clear();
  if (PoseFunction pose = StateAt(state).pose) pose(last_.pose, PoseInput{time, values});
  return last_.pose;
}

SharedPose& AnimationSet::LeadSharedPose(uint64_t serial) const {
  // A crowd in step uses two: the one it is drawn from and the one its lead makes next.
  auto free =
      std::find_if(shared_.begin(), shared_.end(), [](const auto& p) { return p->users == 0; });
  // Animators hold plain pointers to these; unique_ptr keeps each one in place when the vector
  // grows.
  if (free == shared_.end()) free = shared_.insert(free, std::make_unique<SharedPose>());
  latestShared_ = free->get();
  latestShared_->serial = serial;
  return *latestShared_;
}

bool AnimationSet::FirstReport(std::string_view complaint) const {
  if (std::find(reported_.begin(), reported_.end(), complaint) != reported_.end()) return false;
  reported_.emplace_back(complaint);
  return true;
}

}  // namespace bf
