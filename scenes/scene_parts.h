#pragma once

#include <memory>
#include <string>

#include "platform/anim/animation_set.h"
#include "platform/core/engine.h"

namespace bf {

class TimerUIController;

// Pieces every challenge scene is built from.
namespace parts {

// The main camera at a position, looking by Euler angles (degrees).
SceneObject& MainCamera(Engine& engine, Vec3 position, Vec3 euler, Color background);
// A box the scene stands on.
SceneObject& Ground(Engine& engine, Vec3 position, Vec3 size, Color color);

// The scene's HUD ("GameUI", hidden until the challenge starts) with the challenge timer
// ("Timer") and the scene's LocalUIManager carrying its instructions. Returns the timer.
TimerUIController& Hud(Engine& engine, const std::string& instructions, bool withTimer = true);

// The confetti of a win: three bursts in the scene's colours, around a world point until they
// play, then in front of the view (its ConfettiInView).
SceneObject& Confetti(Engine& engine, Vec3 position);

// The tutorial overlays 0 (a hole around the start menu's shop button) and 1 (around the
// playground button), hidden, with their controller.
SceneObject& TutorialOverlays(Engine& engine);

// The player's character: the contestant figure (scenes/figure.h) in the player's colours,
// wearing the hat chosen in the shop (one hat object per shop item on its head, all hidden
// at first). A scene whose figures share an animation set (one with a push bool, say) hands
// it over; otherwise the figure makes its own.
SceneObject& Character(Engine& engine, Vec3 position, float scale = 1.0f,
                       std::shared_ptr<AnimationSet> animations = nullptr);

// A cross-promotion button with two promoted games.
SceneObject& CrossPromotion(Engine& engine);

// What a challenge scene ends with, made in this order: the confetti around a world point, the
// tutorial overlays and, unless left out, the cross-promotion button.
void Closing(Engine& engine, Vec3 confettiAt, bool withCrossPromotion = true);

// Where the start menu's buttons sit on the screen (canvas units, centre and size): above the
// banner band at the bottom, and where the tutorial holes are cut.
inline constexpr Vec2 kShopButtonCenter{540 - 300, 960 + 660};
inline constexpr Vec2 kShopButtonSize{340, 150};
inline constexpr Vec2 kPlaygroundButtonCenter{540 + 300, 960 + 660};
inline constexpr Vec2 kPlaygroundButtonSize{400, 150};

}  // namespace parts
}  // namespace bf
