/*
 * Walks a page's query string from left to right and turns each non-empty piece between '&' signs
 * into one or two command-line arguments. A piece is cut at its first '=' before either side is
 * decoded, so an escaped '&' or '=' stays part of the text. The name must then pass a character
 * check and a list of refusals, and two options have their values rewritten. The first piece that
 * fails sets the error and ends the walk.
 */
#include "platform/runner/query_options.h"

#include <array>
#include <cctype>
#include <optional>

#include "platform/text/quoted_text.h"

namespace bf {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: '+' is a space, %hh a byte; empty when a '%' is not followed by two digits.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
      // Each digit has its own bounds check, so text ending in "%" or "%4" gives -1 here instead
      // of reading past the end. "%2F" gives 2 * 16 + 15 = 47, which is '/'.
      int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Lowercase letters, digits and '-', starting with a letter: an option's name as --help lists it.
bool PlainName(std::string_view name) {
  if (name.empty() || !std::islower(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name)
    if (!(std::islower(static_cast<unsigned char>(c)) ||
          std::isdigit(static_cast<unsigned char>(c)) || c == '-'))
      return false;
  return true;
}

// A file name of the page's scripts/ folder: letters, digits, '_', '-' and '.', not starting
// with a '.', so it can name nothing outside the folder.
bool ScriptName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

constexpr std::array<std::string_view, 6> kNotOnAPage = {
    "data-dir", "remote-config", "window", "headless", "has-window-driver", "frame-log"};

}  // namespace

QueryArgs QueryToArgs(std::string_view query) {
  QueryArgs result;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  size_t start = 0;
  // With "a=1&b" (5 characters) pieces start at 0 and 4; then start becomes 6 and the loop ends. A
  // trailing '&' leaves start equal to the size, which yields one last empty piece that is
  // skipped.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    std::string_view piece = query.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    size_t eq = piece.find('=');
    std::optional<std::string> name = Decode(piece.substr(0, eq));
    std::optional<std::string> value;
    if (eq != std::string_view::npos) {
      value = Decode(piece.substr(eq + 1));
      if (!value) {
        result.error = "bad escape in the value of " + OneLine(name.value_or("an option"));
        return result;
      }
    }
    if (!name || !PlainName(*name)) {
      result.error = "unknown option " + OneLine(name.value_or(std::string(piece)));
      return result;
    }
    for (std::string_view refused : kNotOnAPage)
      if (*name == refused) {
        result.error = *name + ": not an option of the page";
        return result;
      }
    if (*name == "trace") {
      // A bare "trace" has no value at all, which also compares unequal to "console" and is
      // refused.
      if (value != "console") {
        result.error = "trace: the page writes its trace to the console only (trace=console)";
        return result;
      }
      value = "-";
    }
    if (*name == "script") {
      if (!value || !ScriptName(*value)) {
        result.error = "script: expected a file name of the page's scripts/ folder, got " +
                       OneLine(value.value_or(""));
        return result;
      }
      value = "/scripts/" + *value;
    }
    result.args.push_back("--" + *name);
    // "seed=7" adds two arguments and "fixed-clock" one, while "name=" still adds an empty second
    // one.
    if (value) result.args.push_back(*value);
  }
  return result;
}

}  // namespace bf
