/*
 * Plays the script's lines in order against the runtime, as many per frame as are due. A single
 * index moves forward through them and is advanced before a command runs, so no line runs twice.
 */
#include "platform/runner/script_player.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/runtime/runtime.h"

namespace bf {

ScriptPlayer::ScriptPlayer(Script script, const CommandTable& commands, Runtime& runtime)
    : script_(std::move(script)),
      commands_(commands),
      runtime_(runtime),
      pointer_(runtime.GetEngine().Input()) {}

ScriptPlayer::Status ScriptPlayer::RunDue(double now) {
  // Goes first so that a drag due to end this frame releases its finger before a new command
  // presses it again.
  pointer_.Advance(now);
  while (next_ < script_.lines.size() && script_.lines[next_].time <= now + Clock::kEpsilon) {
    const ScriptLine& line = script_.lines[next_++];
    // Parsing checked the line against this same table.
    const CommandDef& def = *commands_.Find(line.command);
    CommandContext context{runtime_, runtime_.GetEngine(), pointer_, now};
    if (std::string problem = def.run(context, line); !problem.empty()) {
      error_ = script_.fileName + ":" + std::to_string(line.lineNumber) + ": " + problem;
      return Status::Failed;
    }
    if (context.quit) return Status::Quit;
  }
  return Status::Playing;
}

// The longest-lasting line decides, not the last one: a 3 s drag at 2 with a tap at 4 gives 2 + 3
// + 1 = 6.
double ScriptPlayer::EndTime() const {
  double last = 0;
  for (const ScriptLine& line : script_.lines) {
    const CommandDef* def = commands_.Find(line.command);
    double lasts = def && def->durationArg >= 0
                       ? line.args[static_cast<size_t>(def->durationArg)].number
                       : 0.0;
    last = std::max(last, line.time + lasts);
  }
  return last + 1.0;
}

}  // namespace bf
