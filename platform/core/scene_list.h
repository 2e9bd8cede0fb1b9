#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

class Engine;

// One scene of the build order: its name and the function that builds its objects.
struct SceneEntry {
  std::string name;
  std::function<void(Engine&)> build;
};

// The build order: index 0 the start-up scene, 1 .. count − 2 the challenge levels,
// count − 1 the playground.
class SceneList {
 public:
  SceneList() = default;
  explicit SceneList(std::vector<SceneEntry> entries) : entries_(std::move(entries)) {}
  void Add(SceneEntry entry) { entries_.push_back(std::move(entry)); }
  int Count() const { return static_cast<int>(entries_.size()); }
  const SceneEntry& At(int index) const { return entries_.at(static_cast<size_t>(index)); }
  bool Contains(int index) const { return index >= 0 && index < Count(); }
  // The index of the scene of that name, or -1.
  int IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
  }

 private:
  std::vector<SceneEntry> entries_;
};

// A function that builds an object tree; Instantiate makes a copy of it in the current scene.
struct Template {
  std::function<class SceneObject&(Engine&)> build;
};

}  // namespace bf
