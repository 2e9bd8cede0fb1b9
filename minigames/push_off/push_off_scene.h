#pragma once

#include "scenes/game_scene.h"

namespace bf {

// The push-off in the build order: its scene and how the QA bot plays it.
GameScene PushOffScene();

}  // namespace bf
