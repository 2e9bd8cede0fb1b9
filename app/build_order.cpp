#include "app/build_order.h"

#include "meta/playground_scene.h"
#include "minigames/candy/candy_scene.h"
#include "minigames/casefind/case_find_scene.h"
#include "minigames/runner/multiply_runner_scene.h"
#include "scenes/startup_scene.h"

namespace bf {

std::vector<GameScene> GameScenes(const BuildSettings& settings) {
  // A new challenge is one line here, in its place in the order.
  return {
      StartupScene(settings), CaseFindScene(),   CandyCarvingScene(),
      MultiplyRunnerScene(),  PlaygroundScene(),
  };
}

SceneList BuildOrder(const BuildSettings& settings) {
  return ToSceneList(GameScenes(settings));
}

}  // namespace bf
