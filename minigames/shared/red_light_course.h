#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace bf {

class RedLightGame;
class TimerUIController;

// The course that red light and the sniper share: the sand between the walls, the start and
// finish lines, the watcher beyond the finish, the HUD's timer and the game's manager.
namespace red_light_course {

// The course runs along +z: the player starts at kPlayerStart, the rows of computer
// contestants stand at depths 1 to 5, the finish trigger lies across kFinishZ and the watcher
// stands beyond it. With the slowest draws (speed 1.8, greens of 3 s, reds of 4 s) a player
// who runs on green only crosses the line 50.4 s after the starting tap, 8.6 s before the
// timer ends: 39.45 units at 1.8 take 21.9 s of green.
inline constexpr Vec3 kPlayerStart{0, 0, -1};
inline constexpr float kFinishZ = 39.0f;
inline constexpr float kWatcherZ = 45.0f;
inline constexpr float kHalfWidth = 16.0f;
// The spawn origin: rows begin six units to its left and spread 11 to 22 units to the right.
inline constexpr Vec3 kSpawnOrigin{-2.5f, 0, 0};

inline constexpr Color kSand{0.86f, 0.74f, 0.52f, 1};
inline constexpr Color kWall{0.93f, 0.55f, 0.62f, 1};
inline constexpr Color kSky{0.56f, 0.8f, 0.96f, 1};
inline constexpr Color kDress{0.96f, 0.55f, 0.12f, 1};
inline constexpr Color kShirt{0.98f, 0.88f, 0.3f, 1};
inline constexpr Color kSkin{0.98f, 0.84f, 0.7f, 1};
inline constexpr Color kHair{0.08f, 0.06f, 0.05f, 1};
inline constexpr Color kRed{0.95f, 0.15f, 0.15f, 1};

inline constexpr float kWatcherScale = 1.7f;

// A coloured primitive of the course's scenery.
SceneObject& Box(Engine& e, const std::string& name, Vec3 position, Vec3 size, Color color,
                 SceneObject* parent = nullptr, Primitive shape = Primitive::Box);
// The ground, the walls, the lines and the finish trigger.
void Course(Engine& e);

struct Hud {
  SceneObject* root = nullptr;
  TimerUIController* timer = nullptr;
};

// The HUD with its challenge timer, set on the game.
Hud RedLightHud(Engine& e, RedLightGame& game, const std::string& instructions);
// The label that mirrors the timer.
void TimerText(Engine& e, RedLightGame& game, SceneObject& hud);
// The game's manager at the spawn origin, with the watcher; `sniper` for the sniper challenge.
RedLightGame& Manager(Engine& e, bool sniper);

}  // namespace red_light_course
}  // namespace bf
