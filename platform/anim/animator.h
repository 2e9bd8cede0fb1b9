#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_set.h"
#include "platform/anim/rig.h"
#include "platform/core/behaviour.h"

namespace bf {

// The animation component of a figure: plays one named state of its animation set at a
// time, at once and without a blend, posing the rig's bones every frame on scaled time.
// Bool and float parameters are set and read by name; a bool's change may switch the state
// (the set's switches). In playback mode the animation holds still where it is until the mode
// is left. Names the set lacks are logged once each and otherwise ignored.
class Animator : public Behaviour {
  BF_COMPONENT(Animator, Behaviour)
  explicit Animator(std::shared_ptr<const AnimationSet> animations);
  ~Animator() override;

 private:
  // What every frame reads comes first, next to what the engine reads of every behaviour, with
  // sharePoseInStep and the rig's own after it: a crowd's animators are stepped one after
  // another.
  std::shared_ptr<const AnimationSet> set_;
  int state_ = 0;
  float time_ = 0;
  bool held_ = false;
  // The current state has been posed at its settling time: nothing changes until it does.
  bool settled_ = false;
  SharedPose* shared_ = nullptr;
  // A lead's build stamp found built as this rig (of stamp ownStamp_), so that a crowd compares
  // builds once, not every frame.
  uint64_t fitStamp_ = 0;
  uint64_t ownStamp_ = 0;
  std::vector<float> values_;

 public:
  // For a crowd member whose bones nothing but its own body reads: when the pose it is given
  // is the one another such figure of the same build has just put on its bones, its own are
  // left as they were and its body is drawn from that figure's placements (PoseInStep). Its
  // bones catch up when it leaves the step. A crowd in step writes one figure's bones a frame.
  bool sharePoseInStep = false;
  // The bones this animator poses; bind them before the first frame.
  Rig rig;

  // The shared pose this figure is drawn from while in step, else null (its bones are posed).
  const SharedPose* PoseInStep() const { return shared_; }

  // Plays the state from its start (again, if it is already playing).
  void Play(std::string_view state);
  const std::string& CurrentState() const;
  // Seconds the current state has played, not counting time held still.
  float StateTime() const { return time_; }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Playback mode: entering it holds the animation still; leaving it lets it run again from
  // where it stood.
  void EnterPlayback() { held_ = true; }
  void LeavePlayback() { held_ = false; }
  bool IsInPlayback() const { return held_; }

  void OnCreate() override { Pose(); }
  void OnFrame() override;

 private:
  void PlayIndex(int state);
  void Pose();
  // Drawn from the latest shared pose, if it is this pose and its lead is built as this figure.
  bool JoinStep(const bf::Pose& pose);
  void LeaveStep();
  void Lead();
  // Fills the shared pose this figure led from its bones, as they stand.
  bool Place(SharedPose& shared, const bf::Pose& pose);
  // The parameter's index, or -1 after logging (once) that the set has none of that name.
  int Parameter(std::string_view name, ParameterKind kind) const;
  void Report(std::string_view what, std::string_view name) const;
};

}  // namespace bf
