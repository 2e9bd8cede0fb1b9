/*
 * Assembles the computer and player contestants from a figure, a shared body setup and the
 * controller that drives them. The names and tag given here matter elsewhere: PushGameTrigger
 * picks contestants by name, and FinishLine looks for a Controller before it looks at the tag.
 */
#include "minigames/shared/contestant_parts.h"

#include "minigames/shared/ai_controller.h"
#include "minigames/shared/player_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/label.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"

namespace bf::parts {

namespace {
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;

// Moved by the game, not by forces: a kinematic body, so that triggers see it.
void MakeRunner(SceneObject& figure) {
  CapsuleCollider& capsule = figure.Add<CapsuleCollider>(kRadius, kHeight);
  // Raised by half the height, 0.9, so that the capsule stands on the figure's origin instead of
  // being centred on it.
  capsule.center = {0, kHeight / 2, 0};
  capsule.isTrigger = true;
  Rigidbody& body = figure.Add<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
}
}  // namespace

Template AIContestant(std::shared_ptr<AnimationSet> animations) {
  // Held by pointer so that copies of the template go on with one count; the first figure spawned
  // gets look 1, the next look 2.
  auto spawned = std::make_shared<int>(0);
  return {[animations, spawned](Engine& e) -> SceneObject& {
    SceneObject& figure = Figure(e, {.name = "AI",
                                     .look = ContestantLook(++*spawned),
                                     .numberLabel = true,
                                     .animations = animations});
    MakeRunner(figure);
    // Init writes the number through NmbText, so the label has to be linked before Init is called.
    figure.Add<AIController>().NmbText = Ref<Label>(NumberLabelOf(figure));
    return figure;
  }};
}

PlayerController& PlayerContestant(Engine& e, Vec3 position) {
  SceneObject& figure = Character(e, position);
  figure.SetName("Player");
  figure.SetTag("Player");
  MakeRunner(figure);
  return figure.Add<PlayerController>();
}

}  // namespace bf::parts
