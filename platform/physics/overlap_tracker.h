#pragma once

#include <cstdint>
#include <vector>

namespace bf {

class Collider;

// Which overlaps began this step. Colliders are known by their registration number, which is
// never reused, so a pair whose collider left the world simply stops being seen.
class OverlapTracker {
 public:
  struct Pair {
    uint64_t first = 0, second = 0;  // registration numbers, first < second
    Collider* a = nullptr;           // the collider numbered `first`
    Collider* b = nullptr;
  };

  // Starts the list of this step's overlaps.
  void Begin() { current_.clear(); }
  // An overlap seen this step (either order, repeats allowed).
  void Add(uint64_t idA, Collider* a, uint64_t idB, Collider* b);
  // Ends the step: `began` gets the overlaps not seen in the step before, ordered by their
  // numbers.
  void Finish(std::vector<Pair>& began);
  // Forgets every overlap (a new world).
  void Clear();

 private:
  std::vector<Pair> current_;
  std::vector<Pair> previous_;
};

}  // namespace bf
