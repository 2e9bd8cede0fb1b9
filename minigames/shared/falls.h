#pragma once

namespace bf {

class SceneObject;

// What falls off a course lands on something: the floor far below it catches the player and
// the pieces, so that no body falls for ever under the scene.

// Makes `floor`, a box drawn with its transform's scale, catch what falls on it: a collider
// flush with its top and reaching far below it, so that a small piece falling fast cannot pass
// it between two physics steps.
void CatchFalls(SceneObject& floor);

// Gives the character a body that the game moves (kinematic) and a collider that stays off
// while it stands on the course, so that it touches nothing there.
void MakeFallingCharacter(SceneObject& character);
// The character falls from where it is, and lands on what lies below.
void LetFall(SceneObject& character);

}  // namespace bf
