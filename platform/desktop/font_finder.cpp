/*
 * Picks the regular and bold font files for the labels by asking for a preferred family first and
 * a general one second. The default matcher asks fontconfig; FindFonts then checks that each file
 * offered can be read within the size limit and lets either face stand in for the other when just
 * one was found.
 */
#include "platform/desktop/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <vector>

#include "platform/text/quoted_text.h"
#include "platform/text/text_file.h"

namespace bf {

std::optional<std::string> MatchThroughFontconfig(const char* pattern) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return std::nullopt;
  FcPatternAddBool(wanted, FC_SCALABLE, FcTrue);
  // Both substitutions have to fill in the pattern before FcFontMatch, which expects them applied.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (!found) return std::nullopt;
  std::optional<std::string> path;
  FcChar8* file = nullptr;
  FcBool scalable = FcFalse;
  // The match is the closest font, not an exact one, so scalable is checked again on the result.
  // The file string belongs to found, so the path is copied before found is destroyed.
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetBool(found, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
    std::error_code ec;
    if (std::filesystem::exists(reinterpret_cast<const char*>(file), ec))
      path = reinterpret_cast<const char*>(file);
  }
  FcPatternDestroy(found);
  return path;
}

std::optional<FontFiles> FindFonts(std::string& error,
                                   const std::function<void(std::string_view)>& say,
                                   const FontMatch& match) {
  if (!FcInit()) {
    error = "fontconfig could not start, so no font can be found for the labels";
    return std::nullopt;
  }
  // Opening a FIFO would wait for a writer for ever, a device or a huge file read on and on.
  std::vector<std::string> refused;
  auto usable = [&](const char* pattern) -> std::optional<std::string> {
    std::optional<std::string> path = match(pattern);
    if (!path) return std::nullopt;
    // Several patterns can lead to the same file; a refused one is neither checked nor reported
    // again.
    for (const std::string& r : refused)
      if (r == *path) return std::nullopt;
    if (int err = CheckReadableFile(*path, kLargestFontBytes); err != 0) {
      refused.push_back(*path);
      if (say)
        say("cannot use the font " + QuoteInput(*path) + " (" + ErrorText(err, kLargestFontBytes) +
            ")");
      return std::nullopt;
    }
    return path;
  };
  std::optional<std::string> regular = usable("DejaVu Sans");
  if (!regular) regular = usable("sans-serif");
  std::optional<std::string> bold = usable("DejaVu Sans:bold");
  if (!bold) bold = usable("sans-serif:bold");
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
