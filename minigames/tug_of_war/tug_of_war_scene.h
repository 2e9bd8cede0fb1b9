#pragma once

#include "scenes/game_scene.h"

namespace bf {

// The tug of war in the build order: its scene and how the QA bot plays it.
GameScene TugOfWarScene();

}  // namespace bf
