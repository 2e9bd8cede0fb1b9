#pragma once

#include <string>
#include <vector>

#include "flow/local_gamebase.h"

namespace bf {

class Image;
class PushGameTrigger;

// The push-off: two teams push against a board between them on a platform. Each tap adds
// force (shown on a HUD fill) that drains away over time; while force is left both teams and
// the board slide towards the opponents' edge at that speed, once it is spent the opponents
// push back at unit speed. Whoever is pushed over an edge falls into a zone: all opponents
// fallen win, all of the player's team fallen lose.
class PushGameManager : public LocalGamebase {
  BF_COMPONENT(PushGameManager, LocalGamebase)

  static Ref<PushGameManager> Instance;

  // The opponents, and the player's team.
  std::vector<Ref<SceneObject>> LeftSide;
  std::vector<Ref<SceneObject>> RightSide;
  // The zones beyond the platform's edges.
  std::vector<Ref<PushGameTrigger>> _triggersCollider;
  // The board between the teams; it moves with them.
  Ref<SceneObject> wall;
  // HUD fill showing the force.
  Ref<Image> forceFill;
  // The sign along world x in which the player's push moves the line.
  int normalDirection = 1;
  // The bool animation parameter of the pushing pose.
  std::string animationName;
  // The force: the push speed of the player's team, in units per second.
  float speed = 0;

  bool gameStarted = false;
  int rightSideLeft = 0;
  int leftSideLeft = 0;
  bool gameEnded = false;
  bool won = false;
  // Contestants that have fallen: each counts once, whichever zones it passes through.
  std::vector<Ref<SceneObject>> fallen;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void StartGame() override;
  // A zone reports `go`.
  void CheckSide(SceneObject& go);
  // Ends the challenge; `opponentsFell` when the opponents have all fallen.
  void EndGame(bool opponentsFell);

 private:
  // Both teams and the board by v × dt along x; the teams lean with v, each its own way.
  void MoveLine(float v, float dt);
  void SetPushing(const std::vector<Ref<SceneObject>>& side, bool pushing);
  void SetDirection(const std::vector<Ref<SceneObject>>& side, float direction);
  static void MoveX(SceneObject& object, float dx);
};

}  // namespace bf
