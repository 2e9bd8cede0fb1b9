/*
 * Walks the build order front to back to derive the engine's scene list, the bot's strategies or
 * one scene by name.
 */
#include "scenes/game_scene.h"

namespace bf {

SceneList ToSceneList(const std::vector<GameScene>& scenes) {
  SceneList list;
  for (const GameScene& scene : scenes)
    list.Add({scene.name, scene.build});
  return list;
}

StrategiesByScene Strategies(const std::vector<GameScene>& scenes) {
  StrategiesByScene strategies;
  for (const GameScene& scene : scenes)
    if (scene.strategy) strategies.emplace(scene.name, scene.strategy);
  return strategies;
}

// The result points into `scenes`, so it lasts no longer than that vector's elements.
const GameScene* FindScene(const std::vector<GameScene>& scenes, std::string_view name) {
  for (const GameScene& scene : scenes)
    if (scene.name == name) return &scene;
  return nullptr;
}

}  // namespace bf
