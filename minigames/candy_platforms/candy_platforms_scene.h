#pragma once

#include "scenes/game_scene.h"

namespace bf {

// Candy platforms in the build order: its scene and how the QA bot plays it.
GameScene CandyPlatformsScene();

}  // namespace bf
