/*
 * Collects the pairs that overlap in a step and reports those absent from the step before. Add
 * stores a pair lower number first, so both orders count as one; Finish sorts the list, drops
 * repeats and compares it with the last step's.
 */
#include "platform/physics/overlap_tracker.h"

#include <algorithm>
#include <utility>

namespace bf {

namespace {
bool Before(const OverlapTracker::Pair& x, const OverlapTracker::Pair& y) {
  return x.first != y.first ? x.first < y.first : x.second < y.second;
}
bool Same(const OverlapTracker::Pair& x, const OverlapTracker::Pair& y) {
  return x.first == y.first && x.second == y.second;
}
}  // namespace

void OverlapTracker::Add(uint64_t idA, Collider* a, uint64_t idB, Collider* b) {
  if (idA > idB) {
    std::swap(idA, idB);
    std::swap(a, b);
  }
  current_.push_back({idA, idB, a, b});
}

void OverlapTracker::Finish(std::vector<Pair>& began) {
  began.clear();
  std::sort(current_.begin(), current_.end(), Before);
  current_.erase(std::unique(current_.begin(), current_.end(), Same), current_.end());
  // Both lists are sorted: one merge pass finds what is new.
  size_t p = 0;
  for (const Pair& pair : current_) {
    // With 1-2 and 1-5 before and 1-2 and 1-4 now, p stops at 1-5 for 1-4, which therefore began.
    while (p < previous_.size() && Before(previous_[p], pair))
      ++p;
    if (p == previous_.size() || !Same(previous_[p], pair)) began.push_back(pair);
  }
  // This step's list becomes the next comparison's; the old one stays in current_ until Begin
  // clears it.
  std::swap(current_, previous_);
}

void OverlapTracker::Clear() {
  current_.clear();
  previous_.clear();
}

}  // namespace bf
