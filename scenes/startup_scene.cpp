/*
 * Puts together the first scene: a camera, a splash canvas with a title and a subtitle, and the
 * manager object. StartupScene wraps that work in a closure that takes the engine later.
 */
#include "scenes/startup_scene.h"

#include "platform/services/build_settings.h"
#include "platform/ui/canvas.h"
#include "scenes/manager_object.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

void BuildStartupScene(Engine& e, const BuildSettings& settings) {
  parts::MainCamera(e, {0, 1, -10}, {0, 0, 0}, Color{0.12f, 0.1f, 0.2f, 1});
  SceneObject& splash = kit::Canvas(e, "SplashCanvas", sort_order::kHud);
  kit::Text(e, splash, "Title", "Brackenfall", {0, -200}, {1000, 180}, 130, kit::kPink);
  kit::Text(e, splash, "Subtitle", "short challenges, one after another", {0, -60}, {1000, 80}, 48,
            kit::kWhite);
  BuildManagerObject(e, settings);
}

}  // namespace

GameScene StartupScene(const BuildSettings& settings) {
  // Captures settings by value, so the closure does not depend on the caller's reference.
  return {"Startup", [settings](Engine& e) { BuildStartupScene(e, settings); }, nullptr};
}

}  // namespace bf
