#pragma once

#include "scenes/game_scene.h"

namespace bf {

struct BuildSettings;

// The start-up scene (build index 0): a splash and the persistent manager object.
GameScene StartupScene(const BuildSettings& settings);

}  // namespace bf
