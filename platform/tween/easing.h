#pragma once

namespace bf {

// Easing curves of the tweening service. Each maps the time fraction of a tween (0..1) to the
// fraction of the way from its start value to its end value.
enum class Ease { Linear, OutBounce, InQuad, OutQuad, InOutQuad, OutBack };

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, whatever the curve does in between (OutBack
// overshoots past 1), so that a tween's end points never carry rounding.
float Evaluate(Ease ease, float t);

}  // namespace bf
