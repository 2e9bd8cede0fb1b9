#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/prefs/preferences_store.h"

namespace bf {

// The text form of the preferences file, kept readable so a player or tester can look inside:
//
//   brackenfall preferences 1
//   int "CurrentChallenge" 3
//   float "Money" 1234567.9
//   text "ShopHats" "3,0,5"
//   checksum 6e7ec875
//
// Keys and texts are quoted; a backslash escapes '"', '\', newline, tab, carriage return and
// other control bytes (\xHH), every other byte is written as is, so any byte string round-trips.
// Floats use the shortest text that reads back as the same 32-bit value. The last line holds the
// CRC-32 of everything above it, so a truncated or altered file is caught.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

std::string EncodePrefsText(const PrefMap& values);
// The last line of a file whose lines above it are `above`: "checksum " and its CRC-32.
std::string PrefsChecksumLine(std::string_view above);

struct DecodedPrefs {
  PrefMap values;
  // Empty when the text was whole and well formed; otherwise why it was refused.
  std::string problem;
};
DecodedPrefs DecodePrefsText(std::string_view text);

}  // namespace bf
