#include "platform/audio/openal_sink.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/mixer.h"
#include "platform/audio/sound_clip.h"

namespace bf {

static_assert(kAudioSampleRate == 44100, "the latency above counts in the mixer's rate");

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kAskRefresh = false;
#else
constexpr bool kAskRefresh = true;
#endif

// Opens the default device. Where there is none, the sound libraries under OpenAL say so on
// standard error, line after line, for what is no fault of the game's: their words are kept
// off the terminal while they look, and the game tells of the missing device itself.
ALCdevice* OpenDefaultDevice() {
#ifdef __EMSCRIPTEN__
  return alcOpenDevice(nullptr);
#else
  OpenAlSink::QuietLogs();
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int saved = quiet >= 0 ? dup(STDERR_FILENO) : -1;
  if (saved >= 0) dup2(quiet, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (quiet >= 0) close(quiet);
  return device;
#endif
}

}  // namespace

void OpenAlSink::QuietLogs() {
#ifndef __EMSCRIPTEN__
  setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
}

OpenAlSink::~OpenAlSink() {
  Close();
}

bool OpenAlSink::Open() {
  if (IsOpen()) return true;
  ALCdevice* device = OpenDefaultDevice();
  if (!device) return false;
  // The mixer's rate, and the device asked to mix every 10 ms: its own buffer then adds little
  // to the queue's latency. The browser's OpenAL refuses a context asked for a refresh (its
  // audio keeps its own period): there the list ends after the rate.
  const ALCint attributes[] = {ALC_FREQUENCY, kAudioSampleRate, kAskRefresh ? ALC_REFRESH : 0,
                               kDeviceRefreshHz, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  std::array<ALuint, kBuffers> buffers{};
  alGenBuffers(kBuffers, buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  source_ = source;
  std::copy(buffers.begin(), buffers.end(), buffers_.begin());
  started_ = false;
  return true;
}

void OpenAlSink::Close() {
  if (!IsOpen()) return;
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  alDeleteBuffers(kBuffers, buffers_.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
  context_ = nullptr;
  device_ = nullptr;
}

void OpenAlSink::Fill(Mixer& mixer, unsigned buffer, bool fadeIn) {
  mixer.Mix(mix_);
  // After a gap the device would jump from silence into the middle of a wave: a click.
  size_t ramp = fadeIn ? std::min<size_t>(kRestartFadeFrames, kBufferFrames) : 0;
  for (size_t f = 0; f < ramp; ++f) {
    float level = static_cast<float>(f) / static_cast<float>(ramp);
    mix_[2 * f] *= level;
    mix_[2 * f + 1] *= level;
  }
  for (size_t i = 0; i < mix_.size(); ++i)
    pcm_[i] = static_cast<int16_t>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
  alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(),
               static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), kAudioSampleRate);
}

int OpenAlSink::Pump(Mixer& mixer) {
  if (!IsOpen()) return 0;
  if (!started_) {
    for (ALuint buffer : buffers_)
      Fill(mixer, buffer, false);
    alSourceQueueBuffers(source_, kBuffers, buffers_.data());
    alSourcePlay(source_);
    started_ = true;
    return kBuffers * kBufferFrames;
  }
  // A frame longer than the queue (a scene load) starves the source, which then stops: it
  // plays on from the refilled queue, fading in.
  ALint state = AL_PLAYING;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  bool starved = state != AL_PLAYING;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  int mixed = 0;
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    Fill(mixer, buffer, starved && i == 0);
    alSourceQueueBuffers(source_, 1, &buffer);
    mixed += kBufferFrames;
  }
  if (starved) {
    ++underruns_;
    alSourcePlay(source_);
  }
  return mixed;
}

}  // namespace bf
