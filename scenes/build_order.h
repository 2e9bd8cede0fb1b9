#pragma once

#include "platform/core/scene_list.h"

namespace bf {

// The scenes of the game in build order: index 0 the start-up scene.
SceneList BuildOrder();

}  // namespace bf
