#include "flow/saved_progress.h"

#include <charconv>

namespace bf {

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
