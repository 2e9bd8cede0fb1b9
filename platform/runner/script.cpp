#include "platform/runner/script.h"

#include "platform/core/clock.h"
#include "platform/runner/command_table.h"
#include "platform/runner/number_text.h"
#include "platform/text/quoted_text.h"

namespace bf {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into words; a double-quoted word may hold spaces and "#". Stops at a comment.
// Returns a problem, or empty.
std::string Tokenize(std::string_view line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return "unterminated quote";
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
        return "text right after a closing quote";
    } else {
      while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') return "a quote inside a word (quote the whole name)";
        word.push_back(line[i++]);
      }
    }
    words.push_back(std::move(word));
  }
  return {};
}

// The absolute time of a line from its first word. Returns a problem, or empty.
std::string ReadTime(std::string_view word, double previous, double& time) {
  if (word.starts_with("+")) {
    auto delta = ParseReal(word.substr(1));
    if (!delta || *delta < 0)
      return "bad relative time " + QuoteInput(word) + ": expected + and seconds from 0 up";
    time = previous + *delta;
  } else {
    auto at = ParseReal(word);
    if (!at || *at < 0)
      return "bad time " + QuoteInput(word) +
             ": expected seconds like 12.5, or +0.5 after "
             "the previous line";
    // Lines run in file order, so a time before the previous line's is a slip in the script.
    if (*at + Clock::kEpsilon < previous)
      return "time " + OneLine(word) + " is before the previous line's time";
    time = *at;
  }
  // Checked on the sum, which relative times can carry past any bound (even to infinity).
  if (!(time <= kLatestScriptTime))
    return "time " + OneLine(word) + " is past " + NumberText(kLatestScriptTime) +
           " s (a day), the latest a script runs to";
  return {};
}

}  // namespace

ScriptParse ParseScript(std::string_view text, std::string fileName, const CommandTable& commands) {
  ScriptParse parsed;
  parsed.script.fileName = std::move(fileName);
  double previous = 0;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;

    auto fail = [&](const std::string& problem) {
      parsed.error = parsed.script.fileName + ":" + std::to_string(lineNumber) + ": " + problem;
      parsed.script.lines.clear();
      return parsed;
    };
    std::vector<std::string> words;
    if (std::string problem = Tokenize(line, words); !problem.empty()) return fail(problem);
    if (words.empty()) continue;

    ScriptLine command;
    command.lineNumber = lineNumber;
    if (std::string problem = ReadTime(words[0], previous, command.time); !problem.empty())
      return fail(problem);
    if (words.size() < 2) return fail("a time with no command after it");
    command.command = words[1];
    const CommandDef* def = commands.Find(command.command);
    if (!def) return fail("unknown command " + QuoteInput(command.command));
    for (size_t i = 2; i < words.size(); ++i)
      command.args.push_back({std::move(words[i]), 0});
    if (std::string problem = CommandTable::CheckArgs(*def, command.args); !problem.empty())
      return fail(problem);
    previous = command.time;
    parsed.script.lines.push_back(std::move(command));
  }
  return parsed;
}

}  // namespace bf
