/*
 * Reads saved numbers with a check of kind and range, and converts lists of indices to and from
 * comma-separated text. A refused number is reported through the caller's callback and replaced by
 * the key's fallback; a bad list entry is skipped silently.
 */
#include "flow/saved_progress.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "flow/text_format.h"
#include "platform/text/quoted_text.h"

namespace bf {

namespace {
// Only reports; returning the fallback is left to the caller.
void Refuse(const char* name, const std::string& value, const std::string& fallback,
            const RefusedValue& refused) {
  if (refused)
    refused("Stored " + std::string(name) + " " + value +
            " is not a value the game stores; using " + fallback);
}

// The stored value of `name` when it is of another kind than T (a file edited by hand), as a
// message shows it; empty when it is absent or of kind T.
template <class T>
std::optional<std::string> OtherKind(const PreferencesStore& store, const char* name) {
  auto it = store.Values().find(std::string_view(name));
  if (it == store.Values().end() || std::holds_alternative<T>(it->second)) return std::nullopt;
  if (const int* number = std::get_if<int>(&it->second)) return "int " + std::to_string(*number);
  if (const float* real = std::get_if<float>(&it->second)) return "float " + FormatFloat(*real);
  // Int and float are ruled out by now. A further kind in the variant would make std::get throw.
  return "text " + QuoteInput(std::get<std::string>(it->second));
}
}  // namespace

int IntKey::Read(const PreferencesStore& store, const RefusedValue& refused) const {
  // A value of another kind is refused, not converted.
  if (std::optional<std::string> other = OtherKind<int>(store, name)) {
    Refuse(name, *other, std::to_string(fallback), refused);
    return fallback;
  }
  // An absent key yields the fallback, which then takes the same range test, so it must itself lie
  // within min and max.
  int value = store.GetInt(name, fallback);
  if (value >= min && value <= max) return value;
  Refuse(name, std::to_string(value), std::to_string(fallback), refused);
  return fallback;
}

float FloatKey::Read(const PreferencesStore& store, const RefusedValue& refused) const {
  if (std::optional<std::string> other = OtherKind<float>(store, name)) {
    Refuse(name, *other, FormatFloat(fallback), refused);
    return fallback;
  }
  float value = store.GetFloat(name, fallback);
  // isfinite also stops an infinity that an unbounded max would let through.
  if (std::isfinite(value) && value >= min && value <= max) return value;
  Refuse(name, FormatFloat(value), FormatFloat(fallback), refused);
  return fallback;
}

std::string FormatUnlockedObjs(const std::vector<bool>& unlocked) {
  std::string text;
  for (size_t i = 0; i < unlocked.size(); ++i) {
    if (!unlocked[i]) continue;
    text += std::to_string(i);
    // Locked entries at the end leave a trailing comma: unlocked, unlocked, locked gives "0,1,".
    // ParseIndexList skips the empty piece after it.
    if (i + 1 != unlocked.size()) text += ',';
  }
  return text;
}

// Keeps order and duplicates, and drops what is no index below count: "2,x,9" with a count of 3
// gives just 2.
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

// Does not look for id in the list, so adding it twice stores it twice.
std::string AppendShopHat(std::string_view stored, int id) {
  if (stored.empty()) return std::to_string(id);
  return std::string(stored) + "," + std::to_string(id);
}

}  // namespace bf
