#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "flow/local_gamebase.h"

namespace bf {

class CandyCase;
class ClickOnObject;
class ForceBar;
class RadialBar;

// Candy carving: the player picks one of the closed candy cases, its lid slides open and one of
// its forms shows. While a press is held the knife follows the form's markers; at a marker with
// a candy piece, and at the last marker, the force bar must be stopped in its good zone. A bad
// stop or a press held for three seconds loses; the good stop at the last marker wins.
class CandyChallengeManager : public LocalGamebase {
  BF_COMPONENT(CandyChallengeManager, LocalGamebase)

  // How long one press may be held before the hold timer fails the challenge.
  static constexpr float kHoldLimit = 3.0f;

  std::vector<Ref<ClickOnObject>> _cases;
  // Its child 0 has the particle effect that plays while the knife cuts.
  Ref<SceneObject> knife;
  Ref<ForceBar> _forceBar;
  Ref<RadialBar> _breakFailBar;
  Vec3 _lookAtCasesPos{0, 0, 0};
  Vec3 _lookAtCasesRotEuler{0, 0, 0};
  // The chosen case's forms.
  std::vector<Ref<SceneObject>> _gameMeshes;

  int currentWaypoint = 0;
  int _currentForm = 0;
  bool _alreadyChoosedCase = false;
  // Points turned into markers by hand-run layout checks; none during play.
  std::vector<Vec3> alreadyAddedMarkers;

  void OnFirstFrame() override;
  void OnFrame() override;
  void StartGame() override;

  void OnCaseChoose(ClickOnObject& myCase);
  void MoveToNext(const std::vector<Ref<SceneObject>>& markers);
  // The hold limit ran out.
  void OnFail();
  // Loses the challenge: the knife stops.
  void Fail(std::string_view loseReason);

  // The forms of a case: those of its children 1 to 4 that carry a CandyCase.
  static std::vector<Ref<SceneObject>> FormsOf(const SceneObject& candyCase);

 private:
  void Arrive(int c);
  void ReachLast();
  void Break(size_t marker);
  void ShowForceBar(std::function<void(bool)> onStop);
  void PauseKnife();
  void Sparks(bool on);

  Ref<CandyCase> form_;
  // The chosen form's markers, in path order.
  std::vector<Ref<SceneObject>> markers_;
};

}  // namespace bf
