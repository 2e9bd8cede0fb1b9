#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/shared/case_find.h"
#include "tests/support/game_harness.h"

namespace bf::test {

inline constexpr int kCases = 8;

inline std::string CaseName(int index) {
  return "Case " + std::to_string(index);
}

inline CaseFind& CaseAt(const GameHarness& h, int index) {
  return *h.Find(CaseName(index))->Get<CaseFind>();
}

// The cookie of every case, by case index, once the deal has been made.
inline std::vector<int> DealOf(const GameHarness& h) {
  std::vector<int> deal;
  for (int i = 0; i < kCases; ++i)
    deal.push_back(CaseAt(h, i).CaseTextureID);
  return deal;
}

// The four pairs of a deal, each as its two case indices, ordered by their first case.
inline std::vector<std::array<int, 2>> PairsOf(const std::vector<int>& deal) {
  std::vector<std::array<int, 2>> pairs;
  for (int a = 0; a < kCases; ++a)
    for (int b = a + 1; b < kCases; ++b)
      if (deal[static_cast<size_t>(a)] == deal[static_cast<size_t>(b)]) pairs.push_back({a, b});
  return pairs;
}

// Starts the first challenge and lets the deal happen (half a second after the tap). Returns
// the time of the starting tap.
inline double StartAndDeal(GameHarness& h) {
  h.BootToFirstLevel();
  double tapped = h.Now() + GameHarness::kFrame;  // the press lands in the next frame
  h.Tap(0.5f, 0.5f);
  EXPECT_TRUE(h.Game().IsCurrentGameStarted);
  h.Seconds(0.6);
  return tapped;
}

// The deal of the first challenge of a run with this seed. The random source is seeded and
// only scene loads and the deal draw from it before then, so the real binary with --seed
// deals the same, whenever its starting tap comes.
inline std::vector<int> SeededDeal(uint64_t seed) {
  GameHarness::Options options;
  options.seed = seed;
  GameHarness h(options);
  StartAndDeal(h);
  return DealOf(h);
}

}  // namespace bf::test
