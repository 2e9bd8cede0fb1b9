#pragma once

#include "scenes/game_scene.h"

namespace bf {

// Red light, green light in the build order: the plain challenge and the sniper challenge on
// the same course, each with how the QA bot plays it.
GameScene RedLightScene();
GameScene SniperScene();

}  // namespace bf
