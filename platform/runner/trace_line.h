#pragma once

#include <cstdint>
#include <string>

#include "platform/core/trace.h"

namespace bf {

// Serialises a record as one JSON object: {"t":…,"frame":…,"ev":…,fields…}.
// t is written with millisecond precision.
std::string FormatTraceLine(double t, int64_t frame, const TraceRecord& record);

}  // namespace bf
