#pragma once

#include <cstdint>
#include <optional>

namespace bf {

class Engine;
class Runtime;

// Paces a run's frames. Without one the runner steps its fixed clock; the window driver paces
// on real time (or on the same fixed clock) and shows every frame. A paced run without a
// script lasts until the pacer ends it.
class FramePacer {
 public:
  virtual ~FramePacer() = default;
  // The runtime exists and its first scene is requested; no frame has run yet. The pacer
  // tells the runtime of the application's events (pause, focus) from here on.
  virtual void Start(Runtime& runtime) = 0;
  // The unscaled time of frame `frame` (0 for the first), or empty when the run ends now (the
  // window was closed). Called before the frame's script commands.
  virtual std::optional<double> NextFrame(int64_t frame) = 0;
  // The engine has run the frame: show it.
  virtual void FinishFrame(Engine& engine) = 0;
  // The run is over; the engine has quit.
  virtual void Stop(Engine& engine) = 0;
};

}  // namespace bf
