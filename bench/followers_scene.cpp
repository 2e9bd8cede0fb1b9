/*
 * Lays out a still-standing stretch of a runner game and fills it with a crowd that keeps moving.
 * BuildFollowers places the scenery, gates, player and HUD through the small helpers, then gives
 * each follower its body, place and phase while building, before any frame has run. From then on
 * Follower does the work: it looks up its body once, then steers it on every physics step. Nothing
 * here reads input, counts the timer down or reacts to a gate.
 */
#include "bench/followers_scene.h"

#include <cmath>
#include <string>

#include "characters/figure_animations.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/world_anchor.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"

namespace bf {
namespace {

// Position and size are local, so a shape given a parent moves with it; without one they are world
// values.
SceneObject& Shape(Engine& e, const std::string& name, Vec3 position, Vec3 size, Color color,
                   Primitive shape = Primitive::Box, SceneObject* parent = nullptr) {
  SceneObject& o = e.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(size);
  o.Add<Renderer>(shape, color);
  return o;
}

SceneObject& HudCanvas(Engine& e, const std::string& instructions) {
  SceneObject& canvas = kit::Canvas(e, "HudCanvas", sort_order::kHud);
  kit::Text(e, canvas, "Timer", "00:59", {0, -720}, {420, 130}, 96, kit::kWhite);
  kit::Text(e, canvas, "instructionsText", instructions, {0, -560}, {900, 90}, 54, kit::kWhite);
  return canvas;
}

// Steps its body towards its place in the crowd every physics step, swaying about it.
class Follower : public Behaviour {
  BF_COMPONENT(Follower, Behaviour)
  Vec3 place{0, 0, 0};
  float phase = 0;
  // Kept as the game's followers keep theirs, rather than looked up every step.
  Rigidbody* body = nullptr;
  // The body must already be on the object by now, since the steps use this pointer unchecked.
  void OnFirstFrame() override {
    Object().Get<Animator>()->SetBool("running", true);
    body = Object().Get<Rigidbody>();
  }
  void OnPhysicsStep() override {
    phase += GetClock().PhysicsStep();
    // The two rates differ, so the sway wanders instead of tracing one simple loop.
    Vec3 to = place + Vec3(0.15f * std::sin(1.3f * phase), 0, 0.1f * std::cos(0.9f * phase));
    Vec3 at = GetTransform().Position();
    // Covers a fifth of the remaining gap per step: from 1 unit away it moves 0.2, then 0.16,
    // easing in without overshooting.
    body->MovePosition(at + (to - at) * 0.2f);
  }
};

void GatePair(Engine& e, SceneObject& labels, int index, float z) {
  for (float side : {-1.0f, 1.0f}) {
    std::string name = "Gate " + std::to_string(index) + (side < 0 ? " L" : " R");
    SceneObject& gate = e.CreateObject(name);
    gate.GetTransform().SetPosition({side * 1.2f, 0, z});
    Renderer& pane =
        *Shape(e, name + " Pane", {0, 1.2f, 0}, {1.6f, 2.4f, 0.06f}, {}, Primitive::Box, &gate)
             .Get<Renderer>();
    pane.material.shader = "unlit";
    pane.material.color = side < 0 ? Color{1, 0.25f, 0.25f, 0.55f} : Color{0.2f, 0.55f, 1, 0.55f};
    // Half the pane's width of 1.6 is 0.8, which puts a post on each edge.
    for (float edge : {-1.0f, 1.0f})
      Shape(e, name + " Post", {edge * 0.8f, 1.2f, 0}, {0.12f, 2.4f, 0.12f}, kit::kWhite,
            Primitive::Box, &gate);
    Label& label = kit::Text(e, labels, name + " Label", side < 0 ? "-4" : "x3", {0, 0}, {220, 110},
                             84, kit::kWhite);
    auto& anchor = label.Object().Add<WorldAnchor>();
    anchor.target = Ref<SceneObject>(gate);
    // The pane tops out at 2.4, so the label floats half a unit above it.
    anchor.worldOffset = {0, 2.9f, 0};
  }
}

}  // namespace

void BuildFollowers(Engine& e) {
  parts::MainCamera(e, {0, 9, -7}, {40, 0, 0}, {0.55f, 0.8f, 0.95f, 1});
  parts::Ground(e, {0, -2, 43}, {60, 0.2f, 160}, {0.3f, 0.62f, 0.85f, 1});
  // Centred at -0.1 and 0.2 thick, its top lies at height 0, where the figures are placed.
  Shape(e, "Track", {0, -0.1f, 39}, {5, 0.2f, 86}, {0.93f, 0.9f, 0.85f, 1});
  for (float side : {-1.0f, 1.0f})
    Shape(e, "Rail", {side * 2.6f, 0.1f, 39}, {0.2f, 0.2f, 86}, {0.95f, 0.55f, 0.2f, 1});
  SceneObject& labels = kit::Canvas(e, "GateLabels", sort_order::kHud - 1);
  // The pairs stand at 8, 22, 36 and 50 along the track.
  for (int i = 0; i < 4; ++i)
    GatePair(e, labels, i, 8.0f + 14.0f * static_cast<float>(i));
  SceneObject& player = parts::Character(e, {0, 0, 2}, 0.85f);
  player.Get<Animator>()->SetBool("running", true);
  auto animations = figure::MakeAnimations();
  Random& random = e.GetRandom();
  for (int i = 0; i < 300; ++i) {
    SceneObject& f = parts::Figure(e, {.name = "Follower",
                                       .look = parts::ContestantLook(7),
                                       .simple = true,
                                       .crowdInStep = true,
                                       .animations = animations});
    f.GetTransform().SetLocalScale(Vec3(0.75f));
    // Braces fix the order of the draws, x before z, so a given random sequence yields the same
    // crowd.
    Vec3 place{random.Range(-2.2f, 2.2f), 0, random.Range(-13.0f, 1.0f)};
    f.GetTransform().SetPosition(place);
    f.Add<Rigidbody>().isKinematic = true;
    Follower& follower = f.Add<Follower>();
    follower.place = place;
    // Staggers the sway: follower 0 starts at 0, follower 10 at 3.7.
    follower.phase = static_cast<float>(i) * 0.37f;
  }
  HudCanvas(e, "Drag to steer through the gates");
}

}  // namespace bf
