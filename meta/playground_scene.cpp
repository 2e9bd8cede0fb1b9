/*
 * Builds the playground from a table of things for sale. Each entry becomes a hidden object, a
 * visible placeholder on the ground, a button floating over that placeholder, and a seller
 * component that ties the three to a price. The sellers are collected in table order by one
 * BuildCityRetentionManager, which also receives the back button and the hint. PlaygroundScene
 * hands this builder out together with the strategy that plays the scene.
 */
#include "meta/playground_scene.h"

#include <string>

#include "meta/build_city_protectors_manager.h"
#include "meta/build_city_retention_manager.h"
#include "meta/playground_strategy.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/world_anchor.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {

namespace {

// The position is the centre of the shape and the size is its scale, so y has to be half the
// height for it to stand on the ground at 0: the bench is 0.5 high and sits at 0.25.
struct Purchase {
  const char* message;
  int price;
  Vec3 position;
  Primitive shape;
  Vec3 size;
  Color color;
};

// What the playground sells, in the order of its saved list.
constexpr Purchase kPurchases[] = {
    {"Bench",
     200,
     {-1.6f, 0.25f, 1.8f},
     Primitive::Box,
     {1.4f, 0.5f, 0.5f},
     {0.6f, 0.4f, 0.25f, 1}},
    {"Tree",
     150,
     {1.7f, 1.2f, 2.6f},
     Primitive::Cylinder,
     {0.5f, 2.4f, 0.5f},
     {0.2f, 0.6f, 0.3f, 1}},
    {"Fountain",
     400,
     {0, 0.3f, 0.4f},
     Primitive::Cylinder,
     {1.6f, 0.6f, 1.6f},
     {0.5f, 0.7f, 0.95f, 1}},
    {"Swing",
     300,
     {-1.6f, 0.9f, -1.2f},
     Primitive::Box,
     {1.2f, 1.8f, 0.3f},
     {0.95f, 0.5f, 0.2f, 1}},
    {"Slide",
     500,
     {1.6f, 0.7f, -1.4f},
     Primitive::Capsule,
     {0.6f, 1.4f, 0.6f},
     {0.95f, 0.3f, 0.5f, 1}},
};

void BuildPlaygroundScene(Engine& e) {
  parts::MainCamera(e, {0, 6.5f, -6.5f}, {42, 0, 0}, Color{0.55f, 0.8f, 0.95f, 1});
  parts::Ground(e, {0, -0.2f, 0.4f}, {6, 0.4f, 8}, Color{0.45f, 0.75f, 0.35f, 1});
  parts::Hud(e, "Build your playground", /*withTimer=*/false);

  SceneObject& managerObject = e.CreateObject("PlaygroundManager");
  auto& manager = managerObject.Add<BuildCityRetentionManager>();

  SceneObject& canvas = kit::Canvas(e, "PlaygroundCanvas", sort_order::kHud + 2);
  for (const Purchase& p : kPurchases) {
    // The world button carries the bare message as its name, so the object itself does not.
    SceneObject& object = e.CreateObject(std::string(p.message) + "Object");
    object.GetTransform().SetPosition(p.position);
    object.GetTransform().SetLocalScale(p.size);
    object.Add<Renderer>(p.shape, p.color);
    // Stays hidden until it is unlocked; the placeholder marks its spot meanwhile.
    object.SetActive(false);

    SceneObject& placeholder = e.CreateObject(std::string(p.message) + "Placeholder");
    // The ground is 0.4 high and centred at -0.2, so its top is at 0; a slab 0.06 high centred at
    // 0.03 rests exactly on it.
    placeholder.GetTransform().SetPosition({p.position.x, 0.03f, p.position.z});
    // A margin of 0.1 on each side: the bench's 1.4 by 0.5 footprint gets a slab of 1.6 by 0.7.
    placeholder.GetTransform().SetLocalScale({p.size.x + 0.2f, 0.06f, p.size.z + 0.2f});
    placeholder.Add<Renderer>(Primitive::Box, Color{0.85f, 0.85f, 0.8f, 0.6f});

    // The world button is named by its message; its label is its first child.
    Button& button = kit::MakeButton(e, canvas, p.message, "", {0, 0}, {330, 96}, kit::kInk, 40);
    auto& anchor = button.Object().Add<WorldAnchor>();
    // Anchored to the placeholder rather than the object, so the buttons all float at the same
    // height, 0.03 + 0.4 = 0.43, however tall the thing for sale is.
    anchor.target = Ref<SceneObject>(placeholder);
    anchor.worldOffset = {0, 0.4f, 0};

    // The seller has an object of its own, so switching the purchase or its placeholder on and off
    // does not switch the seller.
    SceneObject& seller = e.CreateObject(std::string(p.message) + "Seller");
    auto& protector = seller.Add<BuildCityProtectorsManager>();
    protector._button = Ref<Button>(button);
    protector._itemPrice = p.price;
    protector._buttonMessage = p.message;
    protector._gmToUnlock = Ref<SceneObject>(object);
    protector._gmToHide = Ref<SceneObject>(placeholder);
    // The place in this list is the index used in saved progress (Bench 0, Tree 1), so inserting
    // or reordering table entries would change what existing saves mean.
    manager._objs.emplace_back(protector);
  }

  manager._goBackButton = Ref<Button>(kit::MakeButton(
      e, canvas, "goBackButton", "Back to challenges", {0, 700}, {620, 140}, kit::kPink, 56));
  // The hint sits below the world buttons, so every object can be bought while it shows.
  SceneObject& hint = kit::Group(e, canvas, "PlaygroundHint", {0, 420}, {900, 260});
  kit::Panel(e, hint, "PlaygroundHintPanel", {0, 0}, {900, 260}, kit::kPanel);
  kit::Text(e, hint, "PlaygroundHintText", "Spend your money on the playground!", {0, -60},
            {840, 90}, 50, kit::kWhite);
  // A child of the hint, like the panel and the text, so that hiding the group hides all three at
  // once.
  manager._continueButton = Ref<Button>(kit::MakeButton(
      e, hint, "playgroundContinueButton", "Continue", {0, 60}, {380, 110}, kit::kTeal, 52));
  manager._continueTutUI = Ref<SceneObject>(hint);
}

}  // namespace

GameScene PlaygroundScene() {
  return {"Playground", BuildPlaygroundScene, PlayedBy<PlaygroundStrategy>()};
}

}  // namespace bf
