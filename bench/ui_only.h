#pragma once

namespace bf {

// `stand_ins ui-only [the game's options]`: the game from launch, its start-up screen and then
// the first level's start menu, with every shape and particle of the level left undrawn, so
// that a frame clears and draws the UI only: the reference the window's frames are read
// against. The level's behaviours still run (the labels over its contestants follow them).
int RunUiOnly(int argc, char** argv);

}  // namespace bf
