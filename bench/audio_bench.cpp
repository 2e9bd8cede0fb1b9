// What sound costs: synthesising every sound of the game at start-up (on a worker in the
// window), making their names and lengths alone (headless), and mixing one frame's
// worth of sound (1/60 s, 735 stereo frames) with eight voices playing, as the window's device
// asks for it. Mixing allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_bank.h"
#include "services/game_sounds.h"

namespace bf {
namespace {

constexpr int kFrameSamples = kAudioSampleRate / 60;

void BM_SynthesiseGameSounds(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    SoundBank bank = SynthesiseGameSounds();
    seconds = 0;
    for (const SoundClip& clip : bank.Clips())
      seconds += clip.Seconds();
    benchmark::DoNotOptimize(bank);
  }
  state.counters["sounds_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseGameSounds)->Unit(benchmark::kMillisecond);

// What a run no device hears pays instead: the names and lengths alone.
void BM_UnheardGameSounds(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank bank = SynthesiseGameSounds(Making::LengthOnly);
    benchmark::DoNotOptimize(bank);
  }
}
BENCHMARK(BM_UnheardGameSounds)->Unit(benchmark::kMicrosecond);

// Eight voices at different pitches and pans, the menu's loop among them: they loop, so every
// frame mixes all eight.
void BM_MixFrameEightVoices(benchmark::State& state) {
  const SoundBank& bank = GameSounds();
  Mixer mixer;
  const std::string_view names[] = {sounds::kMenuMusic,  sounds::kWin,        sounds::kCrowd,
                                    sounds::kGlassBreak, sounds::kMarbleRoll, sounds::kShot,
                                    sounds::kCoins,      sounds::kRopePull};
  for (int i = 0; i < 8; ++i)
    mixer.Start(*bank.Find(names[i]), VoiceParams{.gain = 0.8f,
                                                  .pitch = 0.9f + 0.05f * static_cast<float>(i),
                                                  .pan = -0.7f + 0.2f * static_cast<float>(i),
                                                  .loop = true});
  std::vector<float> out(2 * kFrameSamples);
  mixer.Mix(out);
  long frames = 0;
  long before = AllocationCount();
  for (auto _ : state) {
    mixer.Mix(out);
    benchmark::DoNotOptimize(out.data());
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_MixFrameEightVoices)->Unit(benchmark::kMicrosecond);

// Headless there is no device: a frame only moves the eight voices on.
void BM_SkipFrameEightVoices(benchmark::State& state) {
  const SoundBank& bank = GameSounds();
  Mixer mixer;
  for (int i = 0; i < 8; ++i)
    mixer.Start(bank.Clips()[static_cast<size_t>(i)], VoiceParams{.loop = true});
  for (auto _ : state) {
    mixer.Skip(kFrameSamples);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SkipFrameEightVoices);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
