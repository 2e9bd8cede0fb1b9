#pragma once

#include <string>

#include "platform/runner/command_table.h"
#include "platform/runner/script.h"
#include "platform/runner/script_pointer.h"

namespace bf {

class Runtime;

// Plays a parsed script against an engine: each command runs at the first frame at or after
// its time. Both drivers use it; the headless one on its fixed clock, the window one on real
// time.
class ScriptPlayer {
 public:
  enum class Status { Playing, Quit, Failed };

  ScriptPlayer(Script script, const CommandTable& commands, Runtime& runtime);

  // Moves a drag along, then runs the commands due by unscaled time `now`. Call before the
  // frame at that time. Stops at a quit or at a command that fails.
  Status RunDue(double now);
  // "FILE:LINE: message" of the command that failed.
  const std::string& Error() const { return error_; }
  // When a run without quit or --until ends: 1 s after the last command has finished (a drag
  // lasts its seconds); 1 s for an empty script.
  double EndTime() const;

 private:
  Script script_;
  const CommandTable& commands_;
  Runtime& runtime_;
  ScriptPointer pointer_;
  size_t next_ = 0;
  std::string error_;
};

}  // namespace bf
