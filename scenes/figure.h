#pragma once

#include <memory>
#include <string>

#include "platform/anim/animation_set.h"
#include "platform/core/engine.h"

namespace bf {

class Label;

namespace parts {

// The colours of a figure.
struct FigureLook {
  Color suit{0.05f, 0.55f, 0.5f, 1};
  Color skin{0.96f, 0.8f, 0.66f, 1};
  Color hair{0.16f, 0.11f, 0.08f, 1};
  Color shoes{0.95f, 0.95f, 0.93f, 1};
};
// Contestant n's look: the same suit for all, skin and hair varied with the number.
FigureLook ContestantLook(int number);
// The player's own suit stands out of the crowd.
FigureLook PlayerLook();

struct FigureOptions {
  std::string name = "Contestant";
  FigureLook look;
  // A crowd follower's figure: arms and legs of one piece each (no elbows, knees, hands, feet
  // or eyes), eight shapes instead of nineteen; the same states pose it.
  bool simple = false;
  // A crowd member whose bones nothing but its own body reads (nothing hangs on them, nothing
  // asks where they are): in step with another such figure it is drawn from that figure's pose
  // and its own bones are left until it leaves the step (Animator::sharePoseInStep).
  bool crowdInStep = false;
  // A number label over the head (empty until the game writes it).
  bool numberLabel = false;
  // The figure's animation set; one is made when none is given. A scene with many figures
  // makes one and hands it to all.
  std::shared_ptr<AnimationSet> animations;
};

// A contestant: an articulated figure of primitives, standing on its object's origin and
// facing +z, with an Animator (the figure's states, see characters/figure_animations.h)
// on the object. Colliders and bodies are the scene's to add. The children, in order:
//   0 "Hips"    the root bone: the torso (head, arms) and the legs hang from it;
//   1 "Shadow"  a soft disc on the ground;
//   2 "Body"    the body's renderer (a BodyRenderer: one material over every shape, so an
//               "outline" shader on it outlines the whole figure);
//   3 "NumberCanvas", with numberLabel: a canvas whose "NumberLabel" stays over the head of
//               the standing figure, wherever the figure's object goes.
SceneObject& Figure(Engine& engine, const FigureOptions& options);

// The number label of a figure built with one, else null.
Label* NumberLabelOf(const SceneObject& figure);
// The head bone of a figure (hats go there).
SceneObject* HeadOf(const SceneObject& figure);

}  // namespace parts
}  // namespace bf
