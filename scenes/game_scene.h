#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bot/challenge_strategy.h"
#include "platform/core/scene_list.h"

namespace bf {

class Engine;

// One scene of the game's build order: its name, the function that builds it and, for the
// scenes the QA bot plays (the challenges and the playground), how the bot plays it. Every
// challenge folder exports its own (CaseFindScene()); the build order lists them.
struct GameScene {
  std::string name;
  std::function<void(Engine&)> build;
  // Empty where the bot has nothing to play (the start-up scene).
  StrategyFactory strategy;
};

// The strategy factory of a strategy type.
template <class Strategy>
StrategyFactory PlayedBy() {
  return [] { return std::make_unique<Strategy>(); };
}

// The engine's view of the build order: names and builders.
SceneList ToSceneList(const std::vector<GameScene>& scenes);
// How the QA bot plays each scene that names a strategy, by scene name.
StrategiesByScene Strategies(const std::vector<GameScene>& scenes);
// The scene of that name; null when the build order has none.
const GameScene* FindScene(const std::vector<GameScene>& scenes, std::string_view name);

}  // namespace bf
