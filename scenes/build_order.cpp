#include "scenes/build_order.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_marker.h"
#include "platform/ui/ui_rect.h"

namespace bf {

namespace {

void BuildCamera(Engine& engine) {
  SceneObject& camera = engine.CreateObject("Main Camera");
  camera.Add<Camera>();
  camera.GetTransform().SetPosition({0, 1, -10});
}

SceneObject& BuildCanvas(Engine& engine) {
  SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.Add<Canvas>(sort_order::kScreens);
  return canvas;
}

void BuildStartup(Engine& engine) {
  BuildCamera(engine);
  SceneObject& canvas = BuildCanvas(engine);

  // The menu sits in the lower part of the screen so the cube stays in reach of a finger.
  SceneObject& menu = engine.CreateObject("StartMenu", &canvas);
  menu.GetTransform().SetLocalPosition({0, 600, 0});
  menu.Add<UIRect>(Vec2{900, 500});
  menu.Add<Image>(Color{0.1f, 0.1f, 0.2f, 0.85f}).cornerRadius = 32;
  menu.Add<ScreenMarker>();

  SceneObject& start = engine.CreateObject("startButton", &menu);
  start.Add<UIRect>(Vec2{600, 200});
  start.Add<Image>(Color{0.95f, 0.45f, 0.55f, 1}).cornerRadius = 24;
  start.Add<Label>("Start");
  start.Add<Button>();

  SceneObject& cube = engine.CreateObject("Cube");
  cube.Add<Renderer>(Primitive::Box, Color{0.3f, 0.7f, 0.4f, 1});
  cube.Add<BoxCollider>();
}

void BuildLevel(Engine& engine) {
  BuildCamera(engine);
  BuildCanvas(engine);
}

}  // namespace

SceneList BuildOrder() {
  SceneList scenes;
  scenes.Add({"Startup", BuildStartup});
  scenes.Add({"Level", BuildLevel});
  return scenes;
}

}  // namespace bf
