#pragma once

#include "scenes/game_scene.h"

namespace bf {

// Red light, green light in the build order, with how the QA bot plays it.
GameScene RedLightScene();

}  // namespace bf
