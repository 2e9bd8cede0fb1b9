#include "platform/desktop/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace bf {

namespace {

// The file fontconfig matches for a pattern, when it exists and is a scalable font.
std::optional<std::string> Match(const char* pattern) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return std::nullopt;
  FcPatternAddBool(wanted, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (!found) return std::nullopt;
  std::optional<std::string> path;
  FcChar8* file = nullptr;
  FcBool scalable = FcFalse;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetBool(found, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
    std::error_code ec;
    if (std::filesystem::exists(reinterpret_cast<const char*>(file), ec))
      path = reinterpret_cast<const char*>(file);
  }
  FcPatternDestroy(found);
  return path;
}

}  // namespace

std::optional<FontFiles> FindFonts(std::string& error) {
  if (!FcInit()) {
    error = "fontconfig could not start, so no font can be found for the labels";
    return std::nullopt;
  }
  std::optional<std::string> regular = Match("DejaVu Sans");
  if (!regular) regular = Match("sans-serif");
  std::optional<std::string> bold = Match("DejaVu Sans:bold");
  if (!bold) bold = Match("sans-serif:bold");
  if (!regular && !bold) {
    error =
        "no scalable font found through fontconfig for the labels; install one (Debian: "
        "fonts-dejavu-core)";
    return std::nullopt;
  }
  // One face serves for both when the system has only one.
  return FontFiles{regular ? *regular : *bold, bold ? *bold : *regular};
}

}  // namespace bf
