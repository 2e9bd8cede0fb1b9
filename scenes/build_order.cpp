/*
 * Pairs each scene's name with the function that builds it.
 */
#include "scenes/build_order.h"

#include "platform/services/build_settings.h"
#include "scenes/scenes.h"

namespace bf {

SceneList BuildOrder(const BuildSettings& settings) {
  SceneList scenes;
  // The lambda holds its own copy, so it does not need the caller's settings later.
  scenes.Add({"Startup", [settings](Engine& e) { BuildStartupScene(e, settings); }});
  scenes.Add({"CaseFind", BuildCaseFindScene});
  scenes.Add({"Playground", BuildPlaygroundScene});
  return scenes;
}

}  // namespace bf
