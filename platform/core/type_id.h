#pragma once

#include <vector>

namespace bf {

// Dense ids for component types, so that find-by-type is an index into a table.
int NextTypeId();

template <class T>
int TypeIdOf() {
  static const int id = NextTypeId();
  return id;
}

using TypeIds = std::vector<int>;

}  // namespace bf
