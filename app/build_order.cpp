/*
 * Fixes which scenes the game has and the number each one goes by. GameScenes builds the list
 * afresh on every call, and BuildOrder converts such a list with ToSceneList into the form the
 * engine takes.
 */
#include "app/build_order.h"

#include "minigames/candy_carving/candy_scene.h"
#include "minigames/candy_platforms/candy_platforms_scene.h"
#include "minigames/case_find/case_find_scene.h"
#include "minigames/glass_bridge/bridge_scene.h"
#include "minigames/marbles/marbles_scene.h"
#include "minigames/multiply_runner/multiply_runner_scene.h"
#include "minigames/playground/playground_scene.h"
#include "minigames/push_off/push_off_scene.h"
#include "minigames/red_light/red_light_scene.h"
#include "minigames/sniper/sniper_scene.h"
#include "minigames/tug_of_war/tug_of_war_scene.h"
#include "scenes/startup_scene.h"

namespace bf {

// A scene's position is its build index, so inserting one shifts the number of each scene after
// it. The start-up scene has to stay first: MakeRunnerSetup takes index 0 to mean that the manager
// object will be made there.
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
