#include "platform/audio/openal_sink.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_clip.h"

namespace bf {

static_assert(kAudioSampleRate == 44100, "the latency above counts in the mixer's rate");

OpenAlSink::~OpenAlSink() {
  Close();
}

bool OpenAlSink::Open() {
  if (IsOpen()) return true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, nullptr);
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

void OpenAlSink::Fill(Mixer& mixer, unsigned buffer) {
  mixer.Mix(mix_);
  for (size_t i = 0; i < mix_.size(); ++i)
    pcm_[i] = static_cast<int16_t>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
  alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(),
               static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), kAudioSampleRate);
}

int OpenAlSink::Pump(Mixer& mixer) {
  if (!IsOpen()) return 0;
  int mixed = 0;
  if (!started_) {
    for (ALuint buffer : buffers_)
      Fill(mixer, buffer);
    alSourceQueueBuffers(source_, kBuffers, buffers_.data());
    alSourcePlay(source_);
    started_ = true;
    return kBuffers * kBufferFrames;
  }
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    Fill(mixer, buffer);
    alSourceQueueBuffers(source_, 1, &buffer);
    mixed += kBufferFrames;
  }
  // A frame longer than the queue (a scene load) starves the source, which then stops: it
  // plays on from the refilled queue.
  ALint state = AL_PLAYING;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);
  return mixed;
}

}  // namespace bf
