#pragma once

#include <string_view>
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

// The name of a type for messages ("TweenService"); the type may be incomplete.
template <class T>
std::string_view TypeNameOf() {
  std::string_view signature = __PRETTY_FUNCTION__;
  size_t start = signature.find("T = ");
  if (start == std::string_view::npos) return signature;
  start += 4;
  size_t end = signature.find_first_of(";]", start);
  return signature.substr(start, end - start);
}

}  // namespace bf
