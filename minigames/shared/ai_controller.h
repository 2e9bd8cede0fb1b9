#pragma once

#include "minigames/shared/controller.h"

namespace bf {

// A computer contestant: runs while the light lets it and reacts to every change of the red-
// light game's light with drawn delays and odds. In the plain challenge about half of those
// running when the light turns red die on the spot; in the sniper challenge up to three keep
// running into the red light, outlined, for the player to shoot.
class AIController : public Controller {
  BF_COMPONENT(AIController, Controller)

  // Writes the contestant's number on its label.
  void Init(int nmb);
  // true: the light turned red; false: green.
  void OnLightChangedCallback(bool redLight);
  // Stops the contestant after `timeseconds`; beyond half a second a running one dies first.
  RoutineHandle StopAfter(float timeseconds);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Routine StopRoutine(float timeseconds);
  Routine AllowRunningAfter(float seconds);
  // A marked contestant runs on into the red light for `seconds`, then stops.
  Routine RunIntoRed(float seconds);
  void MarkOrStop();

  bool canIMove = false;
};

}  // namespace bf
