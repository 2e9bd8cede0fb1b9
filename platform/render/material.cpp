/*
 * Reads named material properties, giving the caller's fallback for a name that was not set. Each
 * kind has its own map, so a name set as an int is not found as a float.
 */
#include "platform/render/material.h"

namespace bf {

namespace {
// Returns a copy, so a temporary fallback is fine.
template <class Map, class V>
V Lookup(const Map& map, std::string_view name, V fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

float Material::GetFloat(std::string_view name, float fallback) const {
  return Lookup(floats_, name, fallback);
}
int Material::GetInt(std::string_view name, int fallback) const {
  return Lookup(ints_, name, fallback);
}
Color Material::GetColor(std::string_view name, const Color& fallback) const {
  return Lookup(colors_, name, fallback);
}

}  // namespace bf
