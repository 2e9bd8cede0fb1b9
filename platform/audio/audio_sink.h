#pragma once

namespace bf {

class Mixer;

// Where the mix is heard: a sound device on the desktop and in the browser. Without one (the
// headless runner, a machine with no device) the game plays silently.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Once a frame, on the game's thread: the device is handed what it will need next, mixed
  // from `mixer`. Returns the frames mixed.
  virtual int Pump(Mixer& mixer) = 0;
};

}  // namespace bf
