#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runner/script.h"

namespace bf {

class Engine;
class Runtime;
class ScriptPointer;

// Checks one argument as written and reads its number if it has one. Returns a problem
// ("must be a number from 0 to 1, got 'x'"), or empty.
using ArgCheck = std::function<std::string(ScriptArg&)>;

struct ArgDef {
  std::string name;
  ArgCheck check;
};

// A number in [min, max]; max may be infinite.
ArgDef NumberArg(std::string name, double min, double max);
// Any non-empty word or quoted text (an object name, a path).
ArgDef TextArg(std::string name);
// One of a few words.
ArgDef ChoiceArg(std::string name, std::vector<std::string> choices);

// What a running command can reach.
struct CommandContext {
  Runtime& runtime;
  Engine& engine;
  ScriptPointer& pointer;
  // Unscaled time of the frame the command runs in.
  double now = 0;
  // Set by a command that ends the run (quit).
  bool quit = false;
};

// Runs one command. Returns a problem that ends the run with status 2 (the object to click
// does not exist, say), or empty.
using CommandHandler = std::function<std::string(CommandContext&, const ScriptLine&)>;

struct CommandDef {
  std::string name;
  std::vector<ArgDef> args;
  CommandHandler run;
  // The argument that says how many seconds the command lasts (a drag), or -1.
  int durationArg = -1;
  // The last argument may be given any number of times (at least once).
  bool lastRepeats = false;
  // Checks the arguments together once each has passed its own check (a problem, or empty).
  std::function<std::string(std::vector<ScriptArg>&)> checkLine;
};

// The script commands a driver understands: the standard ones, then whatever the driver and
// the app add. Parsing checks lines against it; the player runs them through it.
class CommandTable {
 public:
  // Adds a command, or replaces the one of the same name (each driver has its own screenshot).
  void Register(CommandDef def);
  const CommandDef* Find(std::string_view name) const;
  // Checks a line's arguments against its command and reads their numbers. A problem, or empty.
  static std::string CheckArgs(const CommandDef& def, std::vector<ScriptArg>& args);

 private:
  std::vector<CommandDef> commands_;
};

}  // namespace bf
