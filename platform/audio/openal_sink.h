#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_sink.h"

namespace bf {

// The mix played through the default OpenAL device: one stereo source fed by a short queue of
// 16-bit buffers refilled on the game's thread every frame, with plain OpenAL 1.1 calls only,
// so the browser's build of the library takes this file as it is. Where there is no device
// (a server, a virtual display) Open fails quietly and the game plays silently.
class OpenAlSink : public AudioSink {
 public:
  // What the driver asks for: kBuffers buffers of kBufferFrames frames are queued ahead.
  static constexpr int kBuffers = 5;
  static constexpr int kBufferFrames = 512;
  // How often the device is asked to take from the source: its own period.
  static constexpr int kDeviceRefreshHz = 100;
  static constexpr double kLatencySeconds = static_cast<double>(kBuffers * kBufferFrames) / 44100.0;

  OpenAlSink() = default;
  ~OpenAlSink() override;
  OpenAlSink(const OpenAlSink&) = delete;
  OpenAlSink& operator=(const OpenAlSink&) = delete;

  // False, with nothing left open, when there is no device to play on.
  bool Open();
  // Turns OpenAL's own log off, as opening does; called before other threads start, since
  // it changes the environment, which they may be reading.
  static void QuietLogs();
  bool IsOpen() const { return context_ != nullptr; }
  void Close();

  int Pump(Mixer& mixer) override;
  // How often the queue ran dry (a frame longer than the latency).
  int Underruns() const { return underruns_; }

 private:
  static constexpr size_t kRestartFadeFrames = 256;
  // Mixes one buffer's worth and hands it to the buffer `buffer`.
  void Fill(Mixer& mixer, unsigned buffer, bool fadeIn);

  void* device_ = nullptr;
  void* context_ = nullptr;
  unsigned source_ = 0;
  std::array<unsigned, kBuffers> buffers_{};
  bool started_ = false;
  int underruns_ = 0;
  std::array<float, 2 * kBufferFrames> mix_{};
  std::array<int16_t, 2 * kBufferFrames> pcm_{};
};

}  // namespace bf
