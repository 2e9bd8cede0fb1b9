// A stage of contestant figures, one in each animation state, for looking at the poses:
// `figure_gallery --fixed-clock --script S` with `screenshot PATH` lines in S. It takes the
// game's options (the window's size, --headless, --trace, ...) but has no scene of the game.
#include <string_view>
#include <vector>

#include "characters/figure_animations.h"
#include "meta/hat_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/render/body_renderer.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"
#include "tools/scene_program.h"

namespace bf {
namespace {

// Plays its state again every few seconds, for the states that end (the jump).
class Replay : public Behaviour {
  BF_COMPONENT(Replay, Behaviour)
  std::string state;
  float every = 2.0f;
  float offset = 0;
  float since = 0;
  void OnFirstFrame() override { since = every - offset; }
  void OnFrame() override {
    since += GetClock().DeltaTime();
    if (since < every) return;
    since = 0;
    Object().Get<Animator>()->Play(state);
  }
};

struct Cell {
  const char* caption;
  const char* state;
  float direction = 0;
  bool outlined = false;
};

void BuildGallery(Engine& e) {
  parts::MainCamera(e, {0, 6.9f, -10.2f}, {15, 0, 0}, Color{0.55f, 0.78f, 0.95f, 1});
  // Four rows on the steps of a stand, the first at the top, all facing the camera.
  for (int row = 0; row < 4; ++row) {
    float step = static_cast<float>(3 - row);
    parts::Ground(e, {0, 2.4f * step - 0.2f, 2.4f * step}, {9, 0.4f, 2.4f},
                  row % 2 ? Color{0.86f, 0.8f, 0.66f, 1} : Color{0.8f, 0.74f, 0.6f, 1});
  }
  auto animations = figure::MakeAnimations("pushing");
  const Cell cells[] = {
      {"Idle", "Idle"},          {"Running", "Running"},
      {"Jump", "Jump"},          {"Gangnam Style", "Gangnam Style"},
      {"Pose1", "Pose1"},        {"Pose2", "Pose2"},
      {"Pose3", "Pose3"},        {"Pulling", "Pulling"},
      {"push +1", "Pushing", 1}, {"push -1", "Pushing", -1},
      {"Death", "Death"},        {"outlined", "Running", 0, true},
  };
  int index = 0;
  for (const Cell& cell : cells) {
    int column = index % 3, row = index / 3;
    float step = static_cast<float>(3 - row);
    Vec3 at{-2.5f + 2.5f * static_cast<float>(column), 2.4f * step, 2.4f * step - 0.3f};
    SceneObject* figure = nullptr;
    if (index == 0) {
      // The player, wearing a hat from the shop.
      figure = &parts::Character(e, at);
      figure->Get<HatController>()->ActivateHats(2);
    } else {
      figure = &parts::Figure(e, {.name = cell.caption,
                                  .look = parts::ContestantLook(index),
                                  .numberLabel = true,
                                  .animations = animations});
      figure->GetTransform().SetPosition(at);
      Label& caption = *parts::NumberLabelOf(*figure);
      caption.text = cell.caption;
      caption.fontSize = 36;
      caption.Object().Get<UIRect>()->size = {340, 60};
    }
    // Three quarters towards the camera: a stride and a lean show from the side. The fallen
    // one lies across the view.
    bool fallen = std::string_view(cell.state) == "Death";
    figure->GetTransform().SetEulerAngles({0, fallen ? 90.0f : 145.0f, 0});
    auto& animator = *figure->Get<Animator>();
    if (std::string_view(cell.state) == "Pushing") {
      animator.SetFloat("direction", cell.direction);
      animator.SetBool("pushing", true);
    } else {
      animator.Play(cell.state);
    }
    if (std::string_view(cell.state) == "Jump") {
      auto& replay = figure->Add<Replay>();
      replay.state = cell.state;
      replay.every = 2.0f;
      replay.offset = 1.0f;
    }
    if (cell.outlined) {
      Material& material = figure->Child(2)->Get<Renderer>()->material;
      material.shader = "outline";
      material.SetFloat("_OutlineWidth", 0.1f);
      material.SetColor("_OutlineColorVertex", {1, 0, 0, 1});
    }
    ++index;
  }
}

}  // namespace
}  // namespace bf

int main(int argc, char** argv) {
  return bf::RunSceneProgram("figure_gallery", argc - 1, argv + 1, "FigureGallery",
                             bf::BuildGallery);
}
