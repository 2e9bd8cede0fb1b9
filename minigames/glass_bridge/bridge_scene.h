#pragma once

#include "scenes/game_scene.h"

namespace bf {

// The glass bridge in the build order: its scene and how the QA bot plays it.
GameScene GlassBridgeScene();

}  // namespace bf
