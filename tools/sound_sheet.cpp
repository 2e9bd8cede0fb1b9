// Writes every sound of the game, one after another through the mixer, as a 16-bit stereo WAV
// file to listen to or measure (`sox FILE -n stat`): `sound_sheet OUT.wav`.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_bank.h"
#include "services/game_sounds.h"

namespace {

// Shifts the value out lowest byte first, the order WAV fields need, whatever the byte order of
// the machine: 0x1234 in 2 bytes goes out as 0x34, 0x12.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sound_sheet OUT.wav\n";
    return 2;
  }
  const bf::SoundBank& bank = bf::GameSounds();
  bf::Mixer mixer;
  std::vector<float> mix;
  std::vector<float> chunk(2 * 256);
  constexpr int kGap = bf::kAudioSampleRate / 4;
  for (const bf::SoundClip& clip : bank.Clips()) {
    // The mix holds two floats a frame, left and right, so half its size is the frame count.
    std::cout << clip.name << " at " << static_cast<double>(mix.size() / 2) / bf::kAudioSampleRate
              << " s\n";
    mixer.Start(clip, {});
    size_t frames = clip.samples.size() + kGap;
    // Mixes whole chunks of 256 frames, so the last one may run past the count: 1000 frames take 4
    // chunks, 1024 frames.
    for (size_t done = 0; done < frames; done += chunk.size() / 2) {
      mixer.Mix(chunk);
      mix.insert(mix.end(), chunk.begin(), chunk.end());
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  uint32_t bytes = static_cast<uint32_t>(mix.size() * 2);
  out.write("RIFF", 4);
  Put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, 2, 2);
  Put(out, bf::kAudioSampleRate, 4);
  Put(out, bf::kAudioSampleRate * 4, 4);
  Put(out, 4, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, bytes, 4);
  // Going through int16_t keeps the sign's bit pattern: -1.0 becomes -32767 and is written as
  // 0x8001.
  for (float s : mix)
    Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))), 2);
  // A stream's failure sticks, so this also catches a file that could not be opened.
  if (!out) {
    std::cerr << "sound_sheet: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
