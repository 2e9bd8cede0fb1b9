#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/preferences_store.h"

namespace bf {

// Told why a stored value was not taken (one line for the log).
using RefusedValue = std::function<void(const std::string& line)>;

// Every key the game keeps between launches, with its kind, its default and the values play
// can store. No other key is read or written; an absent key yields its default, and so does a
// value play cannot have made (a file edited by hand keeps a valid checksum), told to
// `refused`.
struct IntKey {
  const char* name;
  int fallback;
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
  int Read(const PreferencesStore& store, const RefusedValue& refused = nullptr) const;
  void Write(PreferencesStore& store, int value) const { store.SetInt(name, value); }
};
struct FloatKey {
  const char* name;
  float fallback;
  // Finite values in [min, max] only.
  float min = std::numeric_limits<float>::lowest();
  float max = std::numeric_limits<float>::max();
  float Read(const PreferencesStore& store, const RefusedValue& refused = nullptr) const;
  void Write(PreferencesStore& store, float value) const { store.SetFloat(name, value); }
};
struct TextKey {
  const char* name;
  const char* fallback;
  std::string Read(const PreferencesStore& store) const { return store.GetString(name, fallback); }
  void Write(PreferencesStore& store, std::string_view value) const {
    store.SetString(name, value);
  }
};

namespace saved {
// 1 until the first scene load of the very first launch, then 0.
inline constexpr IntKey kFirstBoot{"FirstBoot", 1};
// The money, held as a double in memory and stored as a float; never below 0.
inline constexpr FloatKey kMoney{"Money", 0.0f, 0.0f};
// The level that was current when the application last went to the background.
inline constexpr IntKey kSavedLastLevel{"SavedLastLevel", 1};
// Challenges won plus one. It stops at a billion, far past any player, so that raising it
// never overflows.
inline constexpr int kLastChallenge = 1'000'000'000;
inline constexpr IntKey kCurrentChallenge{"CurrentChallenge", 1, 1, kLastChallenge};
inline constexpr IntKey kShowedHatsTutorial{"ShowedHatsTutorial", 0};
inline constexpr IntKey kShowedPlaygroundTutorial{"ShowedPlaygroundTutorial", 0};
// 1 once the playground's continue button has been pressed.
inline constexpr IntKey kPlaygroundTutorial{"PlaygroundTutorial", 0};
// Unlocked playground objects: see FormatUnlockedObjs.
inline constexpr TextKey kUnlockedObjs{"UnlockedObjs", ""};
// Unlocked hat ids in unlock order, joined by ",".
inline constexpr TextKey kShopHats{"ShopHats", ""};
}  // namespace saved

// The playground's unlocked objects: the index of every unlocked object, ascending, each
// followed by "," unless it is the last index of the array (so a trailing "," can occur).
std::string FormatUnlockedObjs(const std::vector<bool>& unlocked);

// The pieces of a ","-separated list that are decimal integers in 0 .. count − 1, in order;
// every other piece (empty, not a number, out of range) is skipped.
std::vector<int> ParseIndexList(std::string_view text, int count);

// "ShopHats" after unlocking one more id.
std::string AppendShopHat(std::string_view stored, int id);

}  // namespace bf
