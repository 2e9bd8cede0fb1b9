#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <vector>

namespace bf {

// Draws from a random engine that come out the same with every standard library: the
// library's distributions are free to use any algorithm, and a run must replay identically
// wherever the game is built (the trace of a seed is the same in the browser as headless).
// These are the algorithms of the library the game was first built with, so the sequences
// drawn before they existed stay as they were.

// A real number in [0, 1): enough of the engine's words to fill T's digits, over the span.
template <class T, class Engine>
T CanonicalDraw(Engine& engine) {
  constexpr auto kMin = Engine::min();
  constexpr auto kMax = Engine::max();
  const long double span = static_cast<long double>(kMax) - static_cast<long double>(kMin) + 1.0L;
  // Whole bits in one word of the engine.
  size_t bitsPerWord = 0;
  for (long double p = 2.0L; p <= span; p *= 2.0L)
    ++bitsPerWord;
  const size_t digits = std::numeric_limits<T>::digits;
  const size_t words = std::max<size_t>(1, (digits + bitsPerWord - 1) / bitsPerWord);
  T sum = 0;
  T scale = 1;
  for (size_t k = words; k != 0; --k) {
    sum += static_cast<T>(engine() - kMin) * scale;
    scale = static_cast<T>(static_cast<long double>(scale) * span);
  }
  T value = sum / scale;
  if (value >= T(1)) value = std::nextafter(T(1), T(0));
  return value;
}

// The 128-bit product of two 64-bit words, as its high and low halves.
struct WideProduct {
  uint64_t high;
  uint64_t low;
};

inline WideProduct Multiply(uint64_t a, uint64_t b) {
  const uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
  const uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
  const uint64_t lowLow = aLow * bLow;
  const uint64_t highLow = aHigh * bLow;
  const uint64_t lowHigh = aLow * bHigh;
  const uint64_t middle = (lowLow >> 32) + (highLow & 0xffffffffu) + (lowHigh & 0xffffffffu);
  return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xffffffffu)};
}

// A whole number from `low` to `high`, both included (high >= low), from an engine of 64 full
// bits: the word times the range's size, redrawn while the low half would bias it.
template <class Int, class Engine>
Int UniformDraw(Engine& engine, Int low, Int high) {
  static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<uint64_t>::max(),
                "a 64-bit engine");
  const uint64_t range = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  if (range == std::numeric_limits<uint64_t>::max()) return static_cast<Int>(engine());
  const uint64_t size = range + 1;
  WideProduct product = Multiply(engine(), size);
  if (product.low < size) {
    const uint64_t threshold = (0 - size) % size;
    while (product.low < threshold)
      product = Multiply(engine(), size);
  }
  return static_cast<Int>(product.high + static_cast<uint64_t>(low));
}

// A real number from `low` towards `high`.
template <class Engine>
double UniformRealDraw(Engine& engine, double low, double high) {
  return CanonicalDraw<double>(engine) * (high - low) + low;
}

// True with probability `chance`.
template <class Engine>
bool ChanceDraw(Engine& engine, double chance) {
  return CanonicalDraw<double>(engine) < chance;
}

// An index into `weights`, each drawn in proportion to its weight.
template <class Engine>
int WeightedDraw(Engine& engine, std::initializer_list<double> weights) {
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  std::vector<double> cumulative;
  cumulative.reserve(weights.size());
  double running = 0;
  for (double w : weights) {
    running += w / total;
    cumulative.push_back(running);
  }
  cumulative.back() = 1.0;
  const double p = CanonicalDraw<double>(engine);
  return static_cast<int>(std::lower_bound(cumulative.begin(), cumulative.end(), p) -
                          cumulative.begin());
}

}  // namespace bf
