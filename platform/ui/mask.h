#pragma once

#include "platform/core/component.h"

namespace bf {

// Marks its object's graphic as a stencil shape: it writes the stencil where it is drawn, and
// the graphics below it compare against it (by default they draw only inside it; a graphic
// whose rendering material sets "_StencilComp" chooses its own comparison).
class Mask : public Component {
  BF_COMPONENT(Mask, Component)
  // Whether the shape itself is visible as well as written to the stencil.
  bool showMaskGraphic = false;
};

// Stencil comparisons in the usual numbering (1 never … 8 always).
namespace stencil {
inline constexpr int kNever = 1;
inline constexpr int kLess = 2;
inline constexpr int kEqual = 3;
inline constexpr int kLessEqual = 4;
inline constexpr int kGreater = 5;
inline constexpr int kNotEqual = 6;
inline constexpr int kGreaterEqual = 7;
inline constexpr int kAlways = 8;
}  // namespace stencil

}  // namespace bf
