#pragma once

#include "scenes/game_scene.h"

namespace bf {

// The marble throw in the build order: its scene and how the QA bot plays it.
GameScene MarblesScene();

}  // namespace bf
