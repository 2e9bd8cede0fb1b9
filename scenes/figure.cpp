/*
 * Builds a jointed figure of primitive shapes from constant tables: one places the bones, the
 * others hang shapes on them. Figure creates the bone objects and binds them to the animator's
 * rig, then fills a single body renderer with shapes that refer to those bones, so binding has to
 * come before the shapes are added. The look supplies the colours, while the simple option leaves
 * out forearms and shins and swaps the limb table. NumberLabelOf and HeadOf later find their
 * objects through the child order and the rig set up here.
 */
#include "scenes/figure.h"

#include "characters/figure_animations.h"
#include "characters/figure_poses.h"
#include "platform/anim/animator.h"
#include "platform/render/body_renderer.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/world_anchor.h"

namespace bf::parts {

namespace {

using namespace figure;

// A shape's role rather than its colour, so the same constant tables serve every look.
enum class Paint { Suit, Legs, Skin, Hair, Shoes, Eyes };

// A bone: its slot, the slot it hangs from (-1: the figure's object) and where its joint is
// in that parent's space.
struct BoneLayout {
  int slot;
  int parent;
  const char* name;
  Vec3 joint;
};

// One shape of the body, placed relative to the joint of the bone in slot `bone`; PaintOf turns
// its paint into a colour when the figure is built.
struct PartLayout {
  int bone;
  Primitive primitive;
  Vec3 offset, size;
  Paint paint;
};

constexpr float kShoulder = 0.27f;
constexpr float kHipSide = 0.1f;

// A parent must stand before its children, because Figure looks the parent up among the bones
// already made. Joints add up along the chain: unposed, a shoulder is 0.08 + 0.47 = 0.55 above the
// hips' joint, and the head's joint 0.08 + 0.54 = 0.62 above it.
constexpr BoneLayout kBones[] = {
    {kHips, -1, "Hips", {0, kHipHeight, 0}},
    {kTorso, kHips, "Torso", {0, 0.08f, 0}},
    {kHead, kTorso, "Head", {0, 0.54f, 0}},
    {kUpperArmL, kTorso, "UpperArmL", {-kShoulder, 0.47f, 0}},
    {kUpperArmR, kTorso, "UpperArmR", {kShoulder, 0.47f, 0}},
    {kForearmL, kUpperArmL, "ForearmL", {0, -0.29f, 0}},
    {kForearmR, kUpperArmR, "ForearmR", {0, -0.29f, 0}},
    {kThighL, kHips, "ThighL", {-kHipSide, -0.05f, 0}},
    {kThighR, kHips, "ThighR", {kHipSide, -0.05f, 0}},
    {kShinL, kThighL, "ShinL", {0, -0.42f, 0}},
    {kShinR, kThighR, "ShinR", {0, -0.42f, 0}},
};

// Shapes both figures share: pelvis, torso, head and hair.
constexpr PartLayout kCore[] = {
    {kHips, Primitive::Box, {0, 0, 0}, {0.36f, 0.2f, 0.22f}, Paint::Legs},
    {kTorso, Primitive::Box, {0, 0.26f, 0}, {0.44f, 0.52f, 0.26f}, Paint::Suit},
    {kHead, Primitive::Sphere, {0, 0.19f, 0}, {0.34f, 0.34f, 0.34f}, Paint::Skin},
    {kHead, Primitive::Sphere, {0, 0.25f, -0.03f}, {0.36f, 0.24f, 0.34f}, Paint::Hair},
};

// The eyes and shoes are shifted towards +z, the way the figure faces. A hand is a sphere on the
// forearm, 0.29 + 0.29 = 0.58 below the shoulder's joint when unposed.
constexpr PartLayout kLimbs[] = {
    {kHead, Primitive::Cylinder, {0, 0.03f, 0}, {0.11f, 0.1f, 0.11f}, Paint::Skin},
    {kHead, Primitive::Sphere, {-0.065f, 0.2f, 0.15f}, {0.05f, 0.06f, 0.04f}, Paint::Eyes},
    {kHead, Primitive::Sphere, {0.065f, 0.2f, 0.15f}, {0.05f, 0.06f, 0.04f}, Paint::Eyes},
    {kUpperArmL, Primitive::Capsule, {0, -0.14f, 0}, {0.12f, 0.36f, 0.12f}, Paint::Suit},
    {kUpperArmR, Primitive::Capsule, {0, -0.14f, 0}, {0.12f, 0.36f, 0.12f}, Paint::Suit},
    {kForearmL, Primitive::Capsule, {0, -0.12f, 0}, {0.11f, 0.32f, 0.11f}, Paint::Suit},
    {kForearmR, Primitive::Capsule, {0, -0.12f, 0}, {0.11f, 0.32f, 0.11f}, Paint::Suit},
    {kForearmL, Primitive::Sphere, {0, -0.29f, 0}, {0.12f, 0.12f, 0.12f}, Paint::Skin},
    {kForearmR, Primitive::Sphere, {0, -0.29f, 0}, {0.12f, 0.12f, 0.12f}, Paint::Skin},
    {kThighL, Primitive::Capsule, {0, -0.2f, 0}, {0.16f, 0.48f, 0.16f}, Paint::Legs},
    {kThighR, Primitive::Capsule, {0, -0.2f, 0}, {0.16f, 0.48f, 0.16f}, Paint::Legs},
    {kShinL, Primitive::Capsule, {0, -0.2f, 0}, {0.14f, 0.46f, 0.14f}, Paint::Legs},
    {kShinR, Primitive::Capsule, {0, -0.2f, 0}, {0.14f, 0.46f, 0.14f}, Paint::Legs},
    {kShinL, Primitive::Box, {0, -0.41f, 0.05f}, {0.14f, 0.08f, 0.26f}, Paint::Shoes},
    {kShinR, Primitive::Box, {0, -0.41f, 0.05f}, {0.14f, 0.08f, 0.26f}, Paint::Shoes},
};

// The follower's arms and legs reach as far as the full figure's do.
constexpr PartLayout kSimpleLimbs[] = {
    {kUpperArmL, Primitive::Capsule, {0, -0.28f, 0}, {0.13f, 0.66f, 0.13f}, Paint::Suit},
    {kUpperArmR, Primitive::Capsule, {0, -0.28f, 0}, {0.13f, 0.66f, 0.13f}, Paint::Suit},
    {kThighL, Primitive::Capsule, {0, -0.42f, 0}, {0.16f, 0.9f, 0.16f}, Paint::Legs},
    {kThighR, Primitive::Capsule, {0, -0.42f, 0}, {0.16f, 0.9f, 0.16f}, Paint::Legs},
};

Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Color PaintOf(Paint paint, const FigureLook& look) {
  switch (paint) {
    case Paint::Suit:
      return look.suit;
    case Paint::Legs:
      return Shade(look.suit, 0.78f);
    case Paint::Skin:
      return look.skin;
    case Paint::Hair:
      return look.hair;
    case Paint::Shoes:
      return look.shoes;
    case Paint::Eyes:
      return {0.08f, 0.07f, 0.1f, 1};
  }
  // Reached only by a value outside the enum; the function still has to return a colour.
  return look.suit;
}

// The bones left out are the ends of their chains, so no remaining bone loses its parent. A shape
// added to kCore or kSimpleLimbs must keep to the slots accepted here.
bool InSimpleFigure(int slot) {
  return slot != kForearmL && slot != kForearmR && slot != kShinL && slot != kShinR;
}

// Appends a table's shapes to those already in the body, so calls can be chained. Each bone the
// table names must already be bound in the rig.
template <size_t N>
void AddParts(BodyRenderer& body, const PartLayout (&layouts)[N], const Rig& rig,
              const FigureLook& look) {
  for (const PartLayout& part : layouts)
    body.parts.push_back({Ref<SceneObject>(rig.Bone(part.bone)), part.primitive, part.offset,
                          part.size, kIdentityRotation, PaintOf(part.paint, look), part.bone});
}

}  // namespace

FigureLook ContestantLook(int number) {
  static constexpr Color kSkins[] = {{0.96f, 0.8f, 0.66f, 1},
                                     {0.85f, 0.64f, 0.46f, 1},
                                     {0.62f, 0.42f, 0.28f, 1},
                                     {0.45f, 0.3f, 0.2f, 1}};
  static constexpr Color kHair[] = {{0.16f, 0.11f, 0.08f, 1},
                                    {0.05f, 0.05f, 0.06f, 1},
                                    {0.55f, 0.33f, 0.15f, 1},
                                    {0.85f, 0.7f, 0.4f, 1},
                                    {0.3f, 0.3f, 0.32f, 1}};
  FigureLook look;
  auto n = static_cast<size_t>(number < 0 ? -number : number);
  look.skin = kSkins[n % std::size(kSkins)];
  // Halving first gives neighbours such as 6 and 7 the same hair but different skin. Number 7
  // takes skin 7 % 4 = 3 and hair (7 / 2) % 5 = 3; the pairs run through all 20 combinations
  // before they repeat.
  look.hair = kHair[(n / 2) % std::size(kHair)];
  return look;
}

FigureLook PlayerLook() {
  FigureLook look;
  look.suit = {0.93f, 0.2f, 0.45f, 1};
  return look;
}

SceneObject& Figure(Engine& e, const FigureOptions& options) {
  SceneObject& root = e.CreateObject(options.name);
  auto animations = options.animations ? options.animations : MakeAnimations();
  Animator& animator = root.Add<Animator>(animations);
  animator.sharePoseInStep = options.crowdInStep;

  // Slots the simple figure skips stay null here.
  SceneObject* bones[kBoneCount] = {};
  for (const BoneLayout& layout : kBones) {
    if (options.simple && !InSimpleFigure(layout.slot)) continue;
    SceneObject* parent = layout.parent < 0 ? &root : bones[layout.parent];
    SceneObject& bone = e.CreateObject(layout.name, parent);
    bone.GetTransform().SetLocalPosition(layout.joint);
    bones[layout.slot] = &bone;
    animator.rig.Bind(layout.slot, bone);
    // The shadow and the body come right after the root bone, as the child order promises.
    if (layout.slot != kHips) continue;
    // Hung on the root rather than the hips, so a pose that moves the hips does not lift the
    // shadow with them.
    SceneObject& shadow = e.CreateObject("Shadow", &root);
    shadow.GetTransform().SetLocalPosition({0, 0.01f, 0});
    shadow.GetTransform().SetLocalScale({0.62f, 0.01f, 0.62f});
    Renderer& disc = shadow.Add<Renderer>(Primitive::Cylinder, Color{0, 0, 0, 0.28f});
    disc.material.shader = "shadow";
    e.CreateObject("Body", &root).Add<BodyRenderer>();
  }

  // Child 2 is the body only while the loop above creates hips, shadow and body first and in that
  // order; the result is used without a null check.
  auto& body = *root.Child(2)->Get<BodyRenderer>();
  body.posedBy = Ref<Animator>(animator);
  AddParts(body, kCore, animator.rig, options.look);
  if (options.simple)
    AddParts(body, kSimpleLimbs, animator.rig, options.look);
  else
    AddParts(body, kLimbs, animator.rig, options.look);

  if (options.numberLabel) {
    // Under the HUD: a number never covers a control.
    SceneObject& canvas = e.CreateObject("NumberCanvas", &root);
    canvas.Add<Canvas>(sort_order::kHud - 1);
    canvas.Add<UIRect>(Vec2(kScreenWidth, kScreenHeight));
    SceneObject& number = e.CreateObject("NumberLabel", &canvas);
    number.Add<UIRect>(Vec2(160, 70));
    number.Add<Label>("", 46.0f).color = {1, 1, 1, 1};
    // Over where the head stands: it keeps its place while the figure jumps or lies dead, and
    // following the figure's object rather than a bone is cheap in a crowd.
    auto& anchor = number.Add<WorldAnchor>();
    anchor.target = Ref<SceneObject>(root);
    anchor.worldOffset = {0, 2.35f, 0};
  }
  return root;
}

// Relies on the number canvas being the root's fourth child, so it must be created before a scene
// adds children of its own. The lookup by name tells it from another object in that place.
Label* NumberLabelOf(const SceneObject& figure) {
  SceneObject* canvas = figure.Child(3);
  SceneObject* number = canvas ? canvas->FindChild("NumberLabel") : nullptr;
  return number ? number->Get<Label>() : nullptr;
}

// Goes through the rig, so it does not depend on child order; the simple figure has this bone too.
// Null when the object has no Animator.
SceneObject* HeadOf(const SceneObject& figure) {
  auto* animator = figure.Get<Animator>();
  return animator ? animator->rig.Bone(kHead) : nullptr;
}

}  // namespace bf::parts
