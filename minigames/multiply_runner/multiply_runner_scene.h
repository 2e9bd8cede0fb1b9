#pragma once

#include "scenes/game_scene.h"

namespace bf {

// The multiply runner in the build order: its scene and how the QA bot plays it.
GameScene MultiplyRunnerScene();

}  // namespace bf
