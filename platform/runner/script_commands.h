#pragma once

namespace bf {

class CommandTable;

// The commands every driver understands: the pointer (tap, press, move, release, drag, click,
// tap-object, hold-object), application events (focus, pause, resume, quit) and inspect.
// Each driver adds its own screenshot.
void RegisterStandardCommands(CommandTable& commands);

}  // namespace bf
