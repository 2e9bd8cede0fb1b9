#pragma once

#include "platform/core/behaviour.h"

namespace bf {

class Animator;
class Label;

// A contestant of the red-light challenge: runs straight along the world's forward axis while
// it may, stops, dies, or dances once it crosses the finish line, and shows each as a state
// of its animation. The red-light game starts every contestant running (CanMove, MoveSpeed);
// the concrete kinds decide when to run.
class Controller : public Behaviour {
  BF_COMPONENT(Controller, Behaviour)

  static constexpr const char* RUNANIMPARAMETER = "running";

  // The number over a computer contestant's head.
  Ref<Label> NmbText;
  // World units per second; the red-light game sets it for everyone at the start.
  float MoveSpeed = 2;

  Animator* MyAnimator() const { return myAnimator.Get(); }
  bool IsMoving() const { return isMoving; }
  bool IsDead() const { return isDead; }
  bool IsDancing() const { return isDancing; }
  bool CanMove() const { return canMove; }
  void CanMove(bool value) { canMove = value; }

  void OnCreate() override;

  // One frame of running, along world +z whichever way the contestant faces.
  void Move();
  void StopMoving();
  virtual void Die();
  virtual void StartDancing();

 protected:
  Controller() = default;
  // Plays a state of the contestant's animation.
  void Play(const char* state);

 private:
  Ref<Animator> myAnimator;
  bool isMoving = false;
  bool isDead = false;
  bool isDancing = false;
  bool canMove = false;
};

}  // namespace bf
