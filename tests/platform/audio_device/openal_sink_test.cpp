#include "platform/audio/openal_sink.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/mixer.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

// The library's file device stands in for a sound card: it takes the queue at the card's pace
// and writes what it played to a WAV file (32-bit float stereo).
class OpenAlSinkTest : public ::testing::Test {
 protected:
  OpenAlSinkTest() {
    dir_ = fs::temp_directory_path() / ("bf-openal-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "alsoft.conf")
        << "[general]\ndrivers=wave\nfrequency=44100\n[wave]\nfile=" << (dir_ / "out.wav").string()
        << "\n";
    setenv("ALSOFT_CONF", (dir_ / "alsoft.conf").c_str(), 1);
  }
  ~OpenAlSinkTest() override { fs::remove_all(dir_); }

  // Pumps the sink every few milliseconds for `seconds`, as frames would.
  static void PumpFor(OpenAlSink& sink, Mixer& mixer, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      sink.Pump(mixer);
      std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
  }

  // The left channel of what the device played.
  std::vector<float> Played() const {
    std::ifstream in(dir_ / "out.wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> left;
    for (size_t i = 12; i + 8 <= bytes.size();) {
      uint32_t size = 0;
      std::memcpy(&size, &bytes[i + 4], 4);
      if (std::memcmp(&bytes[i], "data", 4) == 0) {
        for (size_t at = i + 8; at + 8 <= std::min(bytes.size(), i + 8 + size); at += 8) {
          float sample = 0;
          std::memcpy(&sample, &bytes[at], 4);
          left.push_back(sample);
        }
        break;
      }
      i += 8 + size;
    }
    return left;
  }

  fs::path dir_;
};

TEST_F(OpenAlSinkTest, TheDevicePlaysTheMixAndComesBackAfterTheQueueRunsDry) {
  SoundClip tone{"tone", {}};
  for (int i = 0; i < kAudioSampleRate / 5; ++i)
    tone.samples.push_back(0.5f * std::sin(2 * std::numbers::pi_v<float> * 440 *
                                           static_cast<float>(i) / kAudioSampleRate));
  Mixer mixer;
  OpenAlSink sink;
  if (!sink.Open()) GTEST_SKIP() << "this machine's OpenAL has no file device";
  mixer.Start(tone, {});
  PumpFor(sink, mixer, 0.4);
  // A frame far longer than the queue: the device goes without, then plays on.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  mixer.Start(tone, {});
  PumpFor(sink, mixer, 0.4);
  EXPECT_GE(sink.Underruns(), 1);
  sink.Close();

  std::vector<float> played = Played();
  ASSERT_GT(played.size(), static_cast<size_t>(kAudioSampleRate / 2));
  // Both tones were heard, at the level they were mixed at, with silence between them.
  int loudParts = 0;
  size_t quiet = 1000;
  float peak = 0;
  for (float sample : played) {
    peak = std::max(peak, std::abs(sample));
    if (std::abs(sample) > 0.3f) {
      if (quiet >= 1000) ++loudParts;
      quiet = 0;
    } else if (std::abs(sample) < 1e-6f) {
      ++quiet;
    }
  }
  EXPECT_NEAR(peak, 0.5f, 0.02f);
  EXPECT_EQ(loudParts, 2);
}

}  // namespace
}  // namespace bf
