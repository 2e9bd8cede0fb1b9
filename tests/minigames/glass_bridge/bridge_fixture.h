#pragma once

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/glass_bridge/bridge_game.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "tests/support/game_harness.h"

namespace bf::test {

inline std::string PaneName(int index) {
  return "Glass " + std::to_string(index);
}

// The glass bridge as the first level of the real game, between the start-up scene and the
// playground.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : h(Options()) {
    h.BootToFirstLevel();
    game = h.engine.FindByType<BridgeGame>();
  }

  static GameHarness::Options Options() {
    GameHarness::Options o;
    o.scenes = [](const BuildSettings& settings) {
      return ScenesNamed(settings, {"Startup", "GlassBridge", "Playground"});
    };
    return o;
  }

  // Taps to start; each row's safe side is the next of `sides` (0 left, 1 right). Returns
  // when the bridge has started.
  void Start(const std::vector<int>& sides) {
    for (int side : sides)
      h.engine.GetRandom().QueueInt(side);
    h.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h.RunUntil([&] { return game->gameStarted; }, 1));
  }

  SceneObject& Pane(int index) const { return *h.Find(PaneName(index)); }
  SceneObject& Player() const { return *game->Player; }
  Vec3 PlayerAt() const { return Player().GetTransform().Position(); }
  std::string State() const { return Player().Get<Animator>()->CurrentState(); }
  float CameraZ() const { return Camera::Main(h.engine)->Object().GetTransform().Position().z; }
  bool ButtonsShown() const { return h.IsShown("leftButton") && h.IsShown("rightButton"); }

  GameHarness h;
  BridgeGame* game = nullptr;
};

}  // namespace bf::test
