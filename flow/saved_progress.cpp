#include "flow/saved_progress.h"

#include <charconv>
#include <cmath>

#include "flow/text_format.h"

namespace bf {

namespace {
void Refuse(const char* name, const std::string& value, const std::string& fallback,
            const RefusedValue& refused) {
  if (refused)
    refused("Stored " + std::string(name) + " " + value +
            " is not a value the game stores; using " + fallback);
}
}  // namespace

int IntKey::Read(const PreferencesStore& store, const RefusedValue& refused) const {
  int value = store.GetInt(name, fallback);
  if (value >= min && value <= max) return value;
  Refuse(name, std::to_string(value), std::to_string(fallback), refused);
  return fallback;
}

float FloatKey::Read(const PreferencesStore& store, const RefusedValue& refused) const {
  float value = store.GetFloat(name, fallback);
  if (std::isfinite(value) && value >= min && value <= max) return value;
  Refuse(name, FormatFloat(value), FormatFloat(fallback), refused);
  return fallback;
}

std::string FormatUnlockedObjs(const std::vector<bool>& unlocked) {
  std::string text;
  for (size_t i = 0; i < unlocked.size(); ++i) {
    if (!unlocked[i]) continue;
    text += std::to_string(i);
    if (i + 1 != unlocked.size()) text += ',';
  }
  return text;
}

std::vector<int> ParseIndexList(std::string_view text, int count) {
  std::vector<int> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size() && value >= 0 &&
        value < count)
      out.push_back(value);
    start = end + 1;
  }
  return out;
}

std::string AppendShopHat(std::string_view stored, int id) {
  if (stored.empty()) return std::to_string(id);
  return std::string(stored) + "," + std::to_string(id);
}

}  // namespace bf
