#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace bf {

// A list of callbacks told in subscription order. Subscribing or unsubscribing while the
// event is being told is safe: a callback added then is told from the next Invoke on, and a
// removed one is not destroyed while it runs.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = size_t;

  Id Subscribe(Callback callback) {
    (depth_ > 0 ? pending_ : entries_).push_back({++lastId_, std::move(callback), false});
    return lastId_;
  }
  void Unsubscribe(Id id) {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        if (e.id == id) e.removed = true;
    Settle();
  }
  void Clear() {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        e.removed = true;
    Settle();
  }
  bool Empty() const {
    for (auto* list : {&entries_, &pending_})
      for (auto& e : *list)
        if (!e.removed) return false;
    return true;
  }

  void Invoke(Args... args) {
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (!entries_[i].removed) entries_[i].callback(args...);
    --depth_;
    Settle();
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
    bool removed;
  };
  void Settle() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (auto& e : pending_)
      if (!e.removed) entries_.push_back(std::move(e));
    pending_.clear();
  }
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace bf
