#pragma once

#include "platform/core/engine.h"

namespace bf {

struct BuildSettings;

// The scene builders of the build order.
void BuildStartupScene(Engine& engine, const BuildSettings& settings);
void BuildCaseFindScene(Engine& engine);
void BuildPlaygroundScene(Engine& engine);

}  // namespace bf
