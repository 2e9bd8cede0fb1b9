#include "minigames/case_find/case_find_scene.h"

#include <string>

#include "flow/timer_ui_controller.h"
#include "minigames/case_find/case_find_manager.h"
#include "minigames/case_find/case_find_strategy.h"
#include "minigames/shared/case_find.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

constexpr float kCaseScale = 1.4f;
constexpr Color kCaseColor{0.86f, 0.2f, 0.42f, 1};
constexpr Color kLidColor{0.95f, 0.35f, 0.55f, 1};
constexpr Color kCookieColor{0.93f, 0.78f, 0.52f, 1};
constexpr Color kTableColor{0.2f, 0.55f, 0.52f, 1};

// A case: child 0 the lid sliding on top, child 1 the cookie under it, child 2 the body.
SceneObject& MakeCase(Engine& e, int index, Vec3 position) {
  SceneObject& box = e.CreateObject("Case " + std::to_string(index));
  box.GetTransform().SetPosition(position);
  box.GetTransform().SetLocalScale(Vec3(kCaseScale));
  box.Add<BoxCollider>(Vec3(0.8f, 0.4f, 0.8f));
  box.Add<CaseFind>();

  // The cookie sits away from the side its lid slides to, so an open lid uncovers it.
  float side = position.x >= 0 ? 1.0f : -1.0f;
  SceneObject& lid = e.CreateObject("Lid", &box);
  lid.GetTransform().SetLocalPosition({0, 0.19f, 0});
  lid.GetTransform().SetLocalScale({0.62f, 0.05f, 0.62f});
  lid.Add<Renderer>(Primitive::Box, kLidColor);

  SceneObject& cookie = e.CreateObject("Cookie", &box);
  cookie.GetTransform().SetLocalPosition({-0.1f * side, 0.155f, -0.13f});
  cookie.GetTransform().SetLocalScale({0.4f, 0.01f, 0.4f});
  cookie.Add<Renderer>(Primitive::Cylinder, kCookieColor).material.shader = "unlit";

  SceneObject& body = e.CreateObject("Body", &box);
  body.GetTransform().SetLocalScale({0.8f, 0.3f, 0.8f});
  body.Add<Renderer>(Primitive::Box, kCaseColor);
  return box;
}

void BuildCaseFindScene(Engine& e) {
  // A little to the right of the cases and higher: the found pairs pile up at (2, 2, 2), which
  // then lies on screen beside the cases, below the HUD.
  parts::MainCamera(e, {0.6f, 9.0f, -0.8f}, {80, 0, 0}, Color{0.12f, 0.1f, 0.2f, 1});
  parts::Ground(e, {0.6f, -0.3f, 0}, {8, 0.4f, 8}, kTableColor);

  TimerUIController& timer = parts::Hud(e, "Find the matching cookies");
  SceneObject& managerObject = e.CreateObject("CaseFindManager");
  CaseFindManager& manager = managerObject.Add<CaseFindManager>();
  manager.timer = Ref<TimerUIController>(timer);

  // Four rows of two: four cases on each side of x = 0.
  const float rows[] = {2.3f, 0.8f, -0.7f, -2.2f};
  int index = 0;
  for (float z : rows)
    for (float x : {-0.85f, 0.85f})
      manager.cookieCases.emplace_back(MakeCase(e, index++, {x, 0, z}));
  for (const char* name : {"cookie_circle", "cookie_triangle", "cookie_star", "cookie_umbrella"})
    manager.cookieTextures.push_back(e.Textures().Get(name));

  // The player looks on from below the cases, wearing the hat chosen in the shop.
  parts::Character(e, {0, 0, -2.9f}, 0.7f);
  parts::Closing(e, {0, 1.5f, 0.5f});
}

}  // namespace

GameScene CaseFindScene() {
  return {"CaseFind", BuildCaseFindScene, PlayedBy<CaseFindStrategy>()};
}

}  // namespace bf
