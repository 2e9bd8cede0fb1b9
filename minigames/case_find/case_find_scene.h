#pragma once

#include "scenes/game_scene.h"

namespace bf {

// Case find in the build order: its scene and how the QA bot plays it.
GameScene CaseFindScene();

}  // namespace bf
