#pragma once

#include "scenes/game_scene.h"

namespace bf {

// Candy carving in the build order: its scene and how the QA bot plays it.
GameScene CandyCarvingScene();

}  // namespace bf
