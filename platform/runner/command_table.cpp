/*
 * Builds the checks that script commands declare for their arguments, and keeps the commands in a
 * list searched by name. A check returns a problem text, or an empty one when the argument passes,
 * and CheckArgs puts the command's and the argument's names in front of it. CheckArgs looks at the
 * count first, then each argument, then the line as a whole, and stops at the first problem.
 */
#include "platform/runner/command_table.h"

#include <cmath>

#include "platform/runner/number_text.h"
#include "platform/text/quoted_text.h"

namespace bf {

ArgDef NumberArg(std::string name, double min, double max) {
  std::string range = std::isinf(max) ? "from " + NumberText(min) + " up"
                                      : "from " + NumberText(min) + " to " + NumberText(max);
  return {std::move(name), [min, max, range](ScriptArg& arg) {
            auto value = ParseReal(arg.text);
            if (!value || *value < min || *value > max)
              return "must be a number " + range + ", got " + QuoteInput(arg.text);
            arg.number = *value;
            return std::string();
          }};
}

ArgDef TextArg(std::string name) {
  return {std::move(name), [](ScriptArg& arg) {
            return arg.text.empty() ? std::string("must not be empty") : std::string();
          }};
}

ArgDef ChoiceArg(std::string name, std::vector<std::string> choices) {
  // The list of choices moves into the check, which outlives this call.
  return {std::move(name), [choices = std::move(choices)](ScriptArg& arg) {
            std::string allowed;
            for (const std::string& c : choices) {
              if (c == arg.text) return std::string();
              // Two choices a and b end up as "a or b"; a match returns before the text is used.
              allowed += (allowed.empty() ? "" : " or ") + c;
            }
            return "must be " + allowed + ", got " + QuoteInput(arg.text);
          }};
}

void CommandTable::Register(CommandDef def) {
  for (CommandDef& existing : commands_)
    if (existing.name == def.name) {
      existing = std::move(def);
      return;
    }
  commands_.push_back(std::move(def));
}

// The pointer leads into the vector, so a later Register that adds a command may leave it
// dangling.
const CommandDef* CommandTable::Find(std::string_view name) const {
  for (const CommandDef& def : commands_)
    if (def.name == name) return &def;
  return nullptr;
}

std::string CommandTable::CheckArgs(const CommandDef& def, std::vector<ScriptArg>& args) {
  size_t want = def.args.size();
  // With no declared arguments the repeat flag is ignored, so the count must be zero and the loop
  // below never reaches want - 1.
  bool repeats = def.lastRepeats && want > 0;
  bool countOk = repeats ? args.size() >= want : args.size() == want;
  if (!countOk) {
    std::string names;
    for (const ArgDef& a : def.args)
      names += (names.empty() ? "" : " ") + a.name;
    if (repeats) names += " ...";
    std::string takes = want == 0 ? "takes no arguments"
                        : repeats ? "takes at least " + std::to_string(want) + " (" + names + ")"
                                  : "takes " + std::to_string(want) +
                                        (want == 1 ? " argument (" : " arguments (") + names + ")";
    return def.name + " " + takes + ", got " + std::to_string(args.size());
  }
  for (size_t i = 0; i < args.size(); ++i) {
    // Arguments past the declared ones use the last check: two declared and four given use checks
    // 0, 1, 1, 1.
    const ArgDef& a = def.args[std::min(i, want - 1)];
    if (std::string problem = a.check(args[i]); !problem.empty())
      return def.name + ": " + a.name + " " + problem;
  }
  if (def.checkLine)
    if (std::string problem = def.checkLine(args); !problem.empty())
      return def.name + ": " + problem;
  return {};
}

}  // namespace bf
