/*
 * Runs a candy carving round from the pick of a case to the win or loss. OnFirstFrame wires the
 * cases that have forms, StartGame makes them clickable, and OnCaseChoose draws a form and puts
 * the knife on its first marker. Tweens then move the knife, and their completions call Arrive or
 * ReachLast, which go on through MoveToNext at once or after a good force bar stop. OnFrame pauses
 * and resumes those tweens with the press and runs the hold timer. MoveToNext advances the shared
 * currentWaypoint, so it must run once per marker reached.
 */
#include "minigames/candy_carving/candy_challenge_manager.h"

#include <string>

#include "flow/lose_reasons.h"
#include "minigames/candy_carving/candy_case.h"
#include "minigames/candy_carving/candy_markers.h"
#include "minigames/candy_carving/click_on_object.h"
#include "minigames/shared/case_find.h"
#include "platform/core/require.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween_service.h"
#include "services/game_sounds.h"
#include "ui/force_bar.h"
#include "ui/radial_bar.h"

namespace bf {

namespace {
constexpr float kCameraSeconds = 1.0f;
// The camera looks straight down on the chosen case from this far above it.
const Vec3 kAboveCase{0, 0.35f, 0};
const Vec3 kLookDown{90, 0, 0};
// Seconds of knife travel per unit of marker spacing, and the step onto the last marker.
constexpr float kSecondsPerUnit = 40.0f;
constexpr float kLastStepSeconds = 1.0f;
constexpr size_t kMostForms = 4;
constexpr float kPulseGap = 0.25f;

SceneObject* MainCameraObject(const Engine& engine) {
  Camera* camera = Camera::Main(engine);
  return camera ? &camera->Object() : nullptr;
}
}  // namespace

std::vector<Ref<SceneObject>> CandyChallengeManager::FormsOf(const SceneObject& candyCase) {
  std::vector<Ref<SceneObject>> forms;
  // Child 0 is the lid, so the search starts at 1; in a case of seven children, 5 and 6 are left
  // out.
  for (size_t i = 1; i < candyCase.ChildCount() && i <= kMostForms; ++i) {
    SceneObject* form = candyCase.Child(i);
    // A form without markers has no path for the knife.
    if (form->Get<CandyCase>() && form->ChildCount() > 0) forms.emplace_back(form);
  }
  return forms;
}

void CandyChallengeManager::OnFirstFrame() {
  for (const Ref<ClickOnObject>& ref : _cases) {
    ClickOnObject* candyCase = ref.Get();
    if (!candyCase) continue;
    if (FormsOf(candyCase->Object()).empty()) {
      Log(candyCase->Object().Name() + " has no candy forms; it cannot be chosen");
      continue;
    }
    // A set OnClick also marks the case as choosable: StartGame enables only cases that have one,
    // so this must run first.
    candyCase->OnClick = [self = Ref<CandyChallengeManager>(this)](ClickOnObject& chosen) {
      if (self) self->OnCaseChoose(chosen);
    };
  }
}

void CandyChallengeManager::StartGame() {
  if (SceneObject* camera = MainCameraObject(GetEngine())) {
    GetTweens().Move(*camera, _lookAtCasesPos, kCameraSeconds);
    GetTweens().Rotate(*camera, _lookAtCasesRotEuler, kCameraSeconds);
  }
  for (const Ref<ClickOnObject>& ref : _cases)
    if (ClickOnObject* candyCase = ref.Get(); candyCase && candyCase->OnClick)
      candyCase->CanClick = true;
}

void CandyChallengeManager::OnCaseChoose(ClickOnObject& myCase) {
  SceneObject& chosen = myCase.Object();
  if (SceneObject* camera = MainCameraObject(GetEngine())) {
    GetTweens().Move(*camera, chosen.GetTransform().Position() + kAboveCase, kCameraSeconds);
    GetTweens().Rotate(*camera, kLookDown, kCameraSeconds);
  }
  _alreadyChoosedCase = true;
  if (auto* collider = chosen.Get<Collider>()) collider->enabled = false;
  // Clears every case, the chosen one too, so that no second pick can restart the path.
  for (const Ref<ClickOnObject>& ref : _cases)
    if (ClickOnObject* candyCase = ref.Get()) candyCase->CanClick = false;
  if (auto* lid = Require(*this, chosen.Get<CaseFind>(), "the CaseFind of a candy case"))
    lid->Open(true, true);

  _gameMeshes = FormsOf(chosen);
  if (_gameMeshes.empty()) return;
  _currentForm = GetRandom().Range(0, static_cast<int>(_gameMeshes.size()));
  Log("Current form is: " + std::to_string(_currentForm));
  SceneObject& form = *_gameMeshes[static_cast<size_t>(_currentForm)];
  form.SetActive(true);

  // FormsOf keeps only children with a CandyCase and at least one marker, so form_ and the first
  // marker can be used unchecked here.
  form_ = Ref<CandyCase>(form.Get<CandyCase>());
  markers_ = form_->GetAllChilds();
  Log("Markers count: " + std::to_string(markers_.size()));
  Log("Already added markers: " + std::to_string(alreadyAddedMarkers.size()));
  SceneObject* cutter = Require(*this, knife, "knife");
  if (!cutter) return;
  cutter->GetTransform().SetPosition(markers_.front()->GetTransform().Position());
  // A path of one marker: the knife already stands on its last marker.
  if (markers_.size() == 1)
    ReachLast();
  else
    MoveToNext(markers_);
}

void CandyChallengeManager::MoveToNext(const std::vector<Ref<SceneObject>>& markers) {
  SceneObject* cutter = knife.Get();
  int n = static_cast<int>(markers.size());
  // With three markers the calls see c = 1, 2 and 3: the first two cut marker c - 1 and move to
  // marker c, the third cuts marker 2 and returns below.
  int c = ++currentWaypoint;
  // The knife stands on the marker before: cut up to there.
  if (c >= 1 && c <= n)
    if (SceneObject* passed = markers[static_cast<size_t>(c - 1)].Get()) MarkCut(*passed);
  if (!cutter || c >= n) return;
  SceneObject* target = markers[static_cast<size_t>(c)].Get();
  if (!target) return;
  Vec3 to = target->GetTransform().Position();
  Ref<CandyChallengeManager> self(this);
  // The step's time comes from the gap between the target and the marker after it: 0.012 units
  // take 40 * 0.012 = 0.48 seconds. The last marker has none after it, hence the fixed time.
  if (c + 1 < n) {
    SceneObject* next = markers[static_cast<size_t>(c + 1)].Get();
    float d = next ? glm::distance(to, next->GetTransform().Position()) : 0.0f;
    GetTweens().Move(*cutter, to, kSecondsPerUnit * d).OnComplete([self, c] {
      if (self) self->Arrive(c);
    });
  } else {
    GetTweens().Move(*cutter, to, kLastStepSeconds).OnComplete([self] {
      if (self) self->ReachLast();
    });
  }
}

void CandyChallengeManager::Arrive(int c) {
  SceneObject* marker = markers_[static_cast<size_t>(c)].Get();
  // A marker's only child is a candy piece, so without children the knife goes straight on.
  if (!marker || marker->ChildCount() == 0) {
    MoveToNext(markers_);
    return;
  }
  // The press that brought the knife here stops counting, so its hold limit cannot run out during
  // the force bar.
  if (RadialBar* hold = _breakFailBar.Get()) hold->CancelBar();
  Ref<CandyChallengeManager> self(this);
  ShowForceBar([self, c](bool good) {
    if (!self) return;
    if (good) {
      self->Break(static_cast<size_t>(c));
      self->MoveToNext(self->markers_);
    } else {
      self->Fail(lose_reason::kCandyCracked);
      self->Log("Calling end 1");
    }
  });
}

// The last marker needs a good stop even without a piece. currentWaypoint is still the last index
// here, so MoveToNext then only marks that marker cut.
void CandyChallengeManager::ReachLast() {
  if (RadialBar* hold = _breakFailBar.Get()) hold->CancelBar();
  Ref<CandyChallengeManager> self(this);
  ShowForceBar([self](bool good) {
    if (!self) return;
    if (good) {
      self->Break(self->markers_.size() - 1);
      self->MoveToNext(self->markers_);
      self->EndChallenge(false);
    } else {
      self->Log("Calling end 2");
      self->Fail(lose_reason::kCandyCracked);
    }
  });
}

void CandyChallengeManager::Break(size_t marker) {
  SceneObject* m = markers_[marker].Get();
  // A piece snapping off cleanly: the crack of the candy, higher and lighter.
  Sound(sounds::kCandyBreak, 1.6f);
  if (CandyCase* form = form_.Get(); form && m) form->BreakCandyPiece(*m);
}

void CandyChallengeManager::ShowForceBar(std::function<void(bool)> onStop) {
  ForceBar* bar = Require(*this, _forceBar, "_forceBar");
  // Without a bar onStop is dropped and the path goes no further.
  if (!bar) return;
  bar->Object().SetActive(true);
  bar->StartBar(std::move(onStop));
}

void CandyChallengeManager::OnFail() {
  Fail(lose_reason::kHeldTooLong);
}

void CandyChallengeManager::Fail(std::string_view loseReason) {
  Sound(sounds::kCandyBreak);
  if (SceneObject* cutter = knife.Get()) GetTweens().Kill(*cutter);
  EndChallenge(true, loseReason);
  Log("Calling end 3");
}

void CandyChallengeManager::OnFrame() {
  const InputState& input = GetInput();
  RadialBar* hold = _breakFailBar.Get();
  bool running = IsChallengeRunning();
  if (running && _alreadyChoosedCase) {
    // The frame of the press only starts the timer; the knife resumes from the next held frame.
    if (input.GetPressDown()) {
      if (hold) hold->StartRadialBar(Bound(this, &CandyChallengeManager::OnFail), kHoldLimit);
    } else if (input.GetPointer()) {
      // Only a paused knife is resumed, so the sparks are not started again on each held frame.
      if (SceneObject* cutter = knife.Get(); cutter && GetTweens().IsAnyPaused(*cutter)) {
        GetTweens().Resume(*cutter);
        Sparks(true);
      }
      Haptic("medium", kPulseGap);
      SoundSpaced(sounds::kKnifeCut, kPulseGap);
    } else if (input.GetPointerUp()) {
      // Letting go clears the timer, so the path can be cut in several presses, each with its own
      // kHoldLimit.
      if (hold) hold->CancelBar();
      PauseKnife();
    }
    return;
  }
  // Reached before a case is picked or while the challenge is not running: the knife must not move
  // then.
  PauseKnife();
  if (!running && hold && hold->isBarRunning) hold->CancelBar();
}

void CandyChallengeManager::PauseKnife() {
  SceneObject* cutter = knife.Get();
  // A tween already paused ends the call here, so OnFrame can repeat it each frame.
  if (!cutter || GetTweens().IsAnyPaused(*cutter)) return;
  GetTweens().Pause(*cutter);
  Sparks(false);
}

void CandyChallengeManager::Sparks(bool on) {
  SceneObject* cutter = knife.Get();
  SceneObject* holder = cutter ? cutter->Child(0) : nullptr;
  auto* effect = holder ? holder->Get<ParticleEffect>() : nullptr;
  if (!effect) return;
  if (on)
    effect->Play();
  else if (effect->IsPlaying())
    effect->Stop();
}

}  // namespace bf
