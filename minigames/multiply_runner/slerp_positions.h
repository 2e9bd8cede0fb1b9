#pragma once

#include <span>

#include "platform/core/math.h"

namespace bf {

// The spherical interpolation of two positions taken as vectors from the world origin: the
// direction turned from a towards b, the length interpolated, at fraction t.
Vec3 SlerpPositions(const Vec3& a, const Vec3& b, float t);

// The same for a crowd: out[i] = SlerpPositions(from[i], to[i], t) to the bit, four at a time
// where the processor has lanes of four floats (the same operations in the same order, each
// lane rounded as the scalar form rounds). As many as the shortest span holds.
void SlerpPositions(std::span<const Vec3> from, std::span<const Vec3> to, float t,
                    std::span<Vec3> out);

}  // namespace bf
