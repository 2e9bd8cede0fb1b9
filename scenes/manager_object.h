#pragma once

#include "platform/core/engine.h"

namespace bf {

struct BuildSettings;

// The persistent manager object of the start-up scene: the game manager, the UI manager with
// its screens, the ad manager, the review prompt, the chest, the hat shop and haptics. It
// survives every scene load.
SceneObject& BuildManagerObject(Engine& engine, const BuildSettings& settings);

// Names of the hats in shop order; their sprites are "hat_" and the name.
inline constexpr const char* kHatNames[] = {"tophat", "cap", "crown", "party", "cowboy", "beanie"};

}  // namespace bf
