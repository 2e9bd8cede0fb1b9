#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace bf {

// A material instance: a shader name, a colour, a main texture and named properties.
// Every renderer owns its own instance, so changing one never changes another.
class Material {
 public:
  std::string shader = "lit";
  Color color;
  const Texture* mainTexture = nullptr;

  void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetInt(std::string_view name, int v) { ints_[std::string(name)] = v; }
  int GetInt(std::string_view name, int fallback = 0) const;
  void SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }
  Color GetColor(std::string_view name, const Color& fallback = {}) const;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace bf
