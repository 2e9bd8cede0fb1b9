#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace bf {

// A reference that the scene must set: a field "set with the scene" (or a component its
// target must carry) that has no empty meaning. Returns the target. A missing one is a wiring
// fault of the scene: with strict references (dev and asan builds) the program stops with a
// line naming the object and the field; otherwise the line is logged once and the caller,
// handed null, skips its call. Optional references are tested at the place of use instead.
template <class T>
T* Require(const Component& owner, T* target, std::string_view field) {
  if (!target) owner.GetEngine().ReportMissingReference(owner, field);
  return target;
}
template <class T>
T* Require(const Component& owner, const Ref<T>& ref, std::string_view field) {
  return Require(owner, ref.Get(), field);
}

}  // namespace bf
