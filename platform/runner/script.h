#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

class CommandTable;

// One argument of a script command as written, and its value when the command reads a number.
struct ScriptArg {
  std::string text;
  double number = 0;
};

// One command of a script, at its absolute time (unscaled seconds since launch).
struct ScriptLine {
  double time = 0;
  int lineNumber = 0;
  std::string command;
  std::vector<ScriptArg> args;
};

// The latest time a script line may run at, and the longest a command may last: a day of
// game time. Past it a time is a slip (a relative time added up past it, say), and a run
// waiting for it would never end.
inline constexpr double kLatestScriptTime = 24 * 60 * 60;
// The largest script read; a day of taps every frame fits in far less.
inline constexpr std::size_t kLargestScriptBytes = std::size_t{16} << 20;

struct Script {
  std::string fileName;
  std::vector<ScriptLine> lines;
};

struct ScriptParse {
  Script script;
  // Empty when every line is good; else "FILE:LINE: message" for the first bad line.
  std::string error;
};

// Reads a whole script and checks every line against the command table, so that a bad line is
// reported before the run starts rather than halfway through it.
//
// Format: one command a line, "TIME COMMAND ARGS". TIME is absolute ("12.5") or relative to
// the previous line ("+0.5") and never goes back; "#" starts a comment; blank lines are
// skipped; an argument with spaces is written in double quotes ("Hat 0").
ScriptParse ParseScript(std::string_view text, std::string fileName, const CommandTable& commands);

}  // namespace bf
