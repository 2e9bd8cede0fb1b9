#pragma once

#include "platform/core/scene_list.h"

namespace bf {

struct BuildSettings;

// The scenes of the game in build order: 0 the start-up scene with the persistent manager
// object, then the challenge levels, the playground last.
SceneList BuildOrder(const BuildSettings& settings);

}  // namespace bf
