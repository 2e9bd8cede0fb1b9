// Scenes for measuring frames in the window and headless, fixtures of `make bench-window`
// rather than scenes of the game: `stand_ins followers [game options]` (bench/followers_scene.h)
// and `stand_ins ui-only [game options]` (bench/ui_only.h), e.g. with --stats and a script that
// quits.
#include <iostream>
#include <string_view>

#include "bench/followers_scene.h"
#include "bench/ui_only.h"
#include "tools/scene_program.h"

int main(int argc, char** argv) {
  // The frame the others are read against: the start menu's UI alone (bench/ui_only.h).
  if (argc >= 2 && std::string_view(argv[1]) == "ui-only") return bf::RunUiOnly(argc - 2, argv + 2);
  if (argc < 2 || std::string_view(argv[1]) != "followers") {
    std::cerr << "usage: stand_ins followers|ui-only [the game's options]\n";
    return 2;
  }
  return bf::RunSceneProgram("stand_ins", argc - 2, argv + 2, "followers", bf::BuildFollowers);
}
