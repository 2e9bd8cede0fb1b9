/*
 * Runs a figure's current state over time and puts its pose on the rig, or draws a crowd member
 * from a pose another figure has placed. Play, OnFrame and a bool's switch all end in Pose, which
 * tries JoinStep first; failing that, it leaves any step, applies the pose to its own bones and
 * may lead. A lead's bones are read only when a follower first asks for them, through Place.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <string>

#include "platform/core/clock.h"

namespace bf {

Animator::Animator(std::shared_ptr<const AnimationSet> animations)
    : set_(std::move(animations)), state_(set_->EntryState()) {
  // Filled in the set's order, so a parameter's index there is also its index here; one added to
  // the set afterwards would have no value.
  for (const AnimationSet::Parameter& p : set_->Parameters())
    values_.push_back(p.initial);
}

Animator::~Animator() {
  if (shared_) --shared_->users;
  // Followers reach a lead through the latest shared pose, so a pointer left there would dangle.
  if (SharedPose* latest = set_->LatestSharedPose(); latest && latest->lead == this)
    latest->lead = nullptr;
}

void Animator::Play(std::string_view state) {
  int index = set_->FindState(state);
  if (index < 0) {
    Report("state", state);
    return;
  }
  PlayIndex(index);
}

void Animator::PlayIndex(int state) {
  state_ = state;
  time_ = 0;
  // Posed at once, even in playback mode, where OnFrame would not do it.
  Pose();
}

const std::string& Animator::CurrentState() const {
  return set_->StateAt(state_).name;
}

void Animator::SetBool(std::string_view name, bool value) {
  int index = Parameter(name, ParameterKind::Bool);
  if (index < 0) return;
  float& stored = values_[static_cast<size_t>(index)];
  if ((stored != 0) == value) return;
  stored = value ? 1.0f : 0.0f;
  // Pose functions read the parameters, so even a settled state has to be posed again.
  settled_ = false;
  if (int to = set_->SwitchFor(index, value, state_); to >= 0) PlayIndex(to);
}

bool Animator::GetBool(std::string_view name) const {
  int index = Parameter(name, ParameterKind::Bool);
  return index >= 0 && values_[static_cast<size_t>(index)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  int index = Parameter(name, ParameterKind::Float);
  if (index < 0) return;
  values_[static_cast<size_t>(index)] = value;
  settled_ = false;
}

float Animator::GetFloat(std::string_view name) const {
  int index = Parameter(name, ParameterKind::Float);
  return index >= 0 ? values_[static_cast<size_t>(index)] : 0.0f;
}

int Animator::Parameter(std::string_view name, ParameterKind kind) const {
  int index = set_->FindParameter(name, kind);
  if (index < 0) Report(kind == ParameterKind::Bool ? "bool parameter" : "float parameter", name);
  return index;
}

void Animator::Report(std::string_view what, std::string_view name) const {
  std::string line = "Animator: no ";
  line.append(what).append(" \"").append(name).append("\"");
  if (set_->FirstReport(line)) Log(line);
}

void Animator::OnFrame() {
  if (held_) return;
  time_ += GetClock().DeltaTime();
  if (!settled_) Pose();
}

void Animator::Pose() {
  const AnimationSet::State& state = set_->StateAt(state_);
  // With a settling time of 1.5, a frame landing at 1.52 is posed at exactly 1.5, so the final
  // pose does not depend on the frame rate.
  float at = std::min(time_, state.settlesAfter);
  settled_ = time_ >= state.settlesAfter;
  const bf::Pose& pose = set_->PoseAt(state_, at, values_);
  if (sharePoseInStep && JoinStep(pose)) return;
  LeaveStep();
  rig.Apply(pose);
  if (sharePoseInStep && rig.Decides(pose)) Lead();
}

bool Animator::JoinStep(const bf::Pose& pose) {
  SharedPose* latest = set_->LatestSharedPose();
  if (!latest || latest->serial != set_->PoseSerial()) return false;
  if (!latest->placed && !(latest->lead && latest->lead->Place(*latest, pose))) return false;
  // The full comparison of builds is repeated only when either stamp has changed since the last
  // match.
  if (latest->buildStamp != fitStamp_ || rig.BuildStamp() != ownStamp_) {
    const RigBuild& build = rig.Build(Object());
    if (build.empty() || build != latest->build) return false;
    fitStamp_ = latest->buildStamp;
    ownStamp_ = rig.BuildStamp();
  }
  if (!rig.Decides(pose)) return false;
  if (shared_ != latest) {
    if (shared_) --shared_->users;
    shared_ = latest;
    ++shared_->users;
  }
  rig.Follow(pose);
  return true;
}

void Animator::LeaveStep() {
  if (!shared_) return;
  // The bones catch up with the pose the body was last drawn in.
  rig.Apply(shared_->pose);
  --shared_->users;
  shared_ = nullptr;
}

void Animator::Lead() {
  SharedPose& shared = set_->LeadSharedPose(set_->PoseSerial());
  shared.lead = this;
  // A reused shared pose may still be marked as placed from its previous lead.
  shared.placed = false;
}

bool Animator::Place(SharedPose& shared, const bf::Pose& pose) {
  // Cleared before the build is checked, so that a failed placement is not tried again by every
  // follower.
  shared.lead = nullptr;
  const RigBuild& build = rig.Build(Object());
  if (build.empty()) return false;
  // Copied because the set overwrites its own pose at the next one made, while LeaveStep still
  // needs this one.
  shared.pose = pose;
  if (shared.buildStamp != rig.BuildStamp()) {
    shared.build = build;
    shared.buildStamp = rig.BuildStamp();
  }
  rig.PlaceBones(Object(), shared.boneToFigure);
  shared.placed = true;
  return true;
}

}  // namespace bf
