#pragma once

#include "scenes/game_scene.h"

namespace bf {

// The playground, the last scene of the build order: its scene and how the QA bot visits it.
GameScene PlaygroundScene();

}  // namespace bf
