#pragma once

#include <string>

namespace bf {

class Engine;

// The main of a program that plays one scene of its own, not the game's (the figure gallery,
// the benches' stand-ins): the game's options (the window's size, --headless, --script,
// --stats, ...) from argv, an in-memory store, a window unless --headless. `program` names it
// in messages. Returns the exit status.
int RunSceneProgram(const std::string& program, int argc, char** argv, const std::string& sceneName,
                    void (*build)(Engine&));

}  // namespace bf
