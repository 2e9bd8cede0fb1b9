#include "app/build_order.h"

#include "meta/playground_scene.h"
#include "minigames/bridge/bridge_scene.h"
#include "minigames/candy/candy_scene.h"
#include "minigames/casefind/case_find_scene.h"
#include "minigames/marbles/marbles_scene.h"
#include "minigames/platforms/candy_platforms_scene.h"
#include "minigames/pushoff/push_off_scene.h"
#include "minigames/redlight/red_light_scene.h"
#include "minigames/runner/multiply_runner_scene.h"
#include "minigames/tugofwar/tug_of_war_scene.h"
#include "scenes/startup_scene.h"

namespace bf {

std::vector<GameScene> GameScenes(const BuildSettings& settings) {
  // A new challenge is one line here, in its place in the order.
  return {
      StartupScene(settings),  // 0
      RedLightScene(),         // 1
      CaseFindScene(),         // 2
      TugOfWarScene(),         // 3
      GlassBridgeScene(),      // 4
      MarblesScene(),          // 5
      CandyCarvingScene(),     // 6
      PushOffScene(),          // 7
      SniperScene(),           // 8
      CandyPlatformsScene(),   // 9
      MultiplyRunnerScene(),   // 10
      PlaygroundScene(),       // 11
  };
}

SceneList BuildOrder(const BuildSettings& settings) {
  return ToSceneList(GameScenes(settings));
}

}  // namespace bf
