#pragma once

#include "platform/services/haptics_service.h"

namespace bf {

// Plays a haptic effect on the browser's vibration where it has one (phones); nothing
// elsewhere. Each effect is a short pattern of on and off milliseconds.
void Vibrate(HapticEffect effect);

}  // namespace bf
