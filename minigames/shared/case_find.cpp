/*
 * Slides a case's lid between a recorded closed place and an open one offset from it. The target
 * is computed from that record, not from where the lid is now, so a repeated call does not add a
 * second offset.
 */
#include "minigames/shared/case_find.h"

#include "platform/tween/tween_service.h"

namespace bf {

namespace {
constexpr float kLidLift = 0.25f;
constexpr float kLidSlide = 0.15f;
constexpr float kLidSeconds = 0.5f;
}  // namespace

void CaseFind::RecordStart() {
  if (SceneObject* lid = Object().Child(0)) startLocation = lid->GetTransform().LocalPosition();
  alreadyUsedStart = true;
}

void CaseFind::OnFirstFrame() {
  RecordStart();
}

void CaseFind::OnPress() {
  Log("Clicked on it");
  if (!isOpen && CanClick) Open(true, true);
}

void CaseFind::Open(bool open, bool fromClick) {
  // Before the first frame startLocation is still zero, which would send the lid to its parent's
  // origin.
  if (!alreadyUsedStart) RecordStart();
  isOpen = open;
  Vec3 target = startLocation;
  if (open) {
    target.z += kLidLift;
    // Lids of the cases on either side of the middle slide away from each other.
    target.x += GetTransform().Position().x >= 0 ? kLidSlide : -kLidSlide;
  }
  if (SceneObject* lid = Object().Child(0)) GetTweens().MoveLocal(*lid, target, kLidSeconds);
  // Opening from code only shows the case; it does not count as the player's choice.
  if (open && fromClick)
    if (auto* manager = FindByType<CaseChooser>()) manager->ChooseCase(Object());
}

}  // namespace bf
