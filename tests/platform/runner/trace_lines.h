#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bf::test {

// One trace record read back: every field's value as JSON text, except that strings are
// unquoted. Enough for the flat records the runner writes (no nested objects, no escapes in
// the names the tests use).
struct TraceLine {
  std::map<std::string, std::string> fields;
  std::string raw;
  const std::string& operator[](const std::string& key) const {
    static const std::string kMissing = "<missing>";
    auto it = fields.find(key);
    return it == fields.end() ? kMissing : it->second;
  }
  bool Is(const std::string& ev) const { return (*this)["ev"] == ev; }
};

inline TraceLine ReadTraceLine(const std::string& line) {
  TraceLine out;
  out.raw = line;
  size_t i = 1;  // past '{'
  while (i < line.size() && line[i] == '"') {
    size_t keyEnd = line.find('"', i + 1);
    std::string key = line.substr(i + 1, keyEnd - i - 1);
    i = keyEnd + 2;  // past '":'
    std::string value;
    if (line[i] == '"') {
      size_t end = i + 1;
      while (line[end] != '"')
        end += line[end] == '\\' ? 2 : 1;
      value = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      size_t end = line[i] == '[' ? line.find(']', i) + 1 : line.find_first_of(",}", i);
      value = line.substr(i, end - i);
      i = end;
    }
    out.fields[key] = value;
    if (line[i] == ',') ++i;
  }
  return out;
}

inline std::vector<TraceLine> ReadTrace(const std::string& text) {
  std::vector<TraceLine> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(ReadTraceLine(line));
  return out;
}

// The records of one kind, in order.
inline std::vector<TraceLine> Of(const std::vector<TraceLine>& trace, const std::string& ev) {
  std::vector<TraceLine> out;
  for (const TraceLine& line : trace)
    if (line.Is(ev)) out.push_back(line);
  return out;
}

}  // namespace bf::test
