#pragma once

#include <vector>

#include "platform/core/scene_list.h"
#include "scenes/game_scene.h"

namespace bf {

struct BuildSettings;

// The scenes of the game in build order: 0 the start-up scene with the persistent manager
// object, then the challenge levels, the playground last.
std::vector<GameScene> GameScenes(const BuildSettings& settings);
// The same build order as the engine takes it.
SceneList BuildOrder(const BuildSettings& settings);

}  // namespace bf
