#pragma once

#include "scenes/game_scene.h"

namespace bf {

// The sniper challenge on the red-light course, with how the QA bot plays it.
GameScene SniperScene();

}  // namespace bf
