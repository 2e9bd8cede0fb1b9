/*
 * Synthesises the game's sounds in code and keeps them in two banks. Each builder function lays
 * tones and noises on a timeline in seconds and finishes with Build, which is given the peak
 * level. SynthesiseGameSounds runs the builders, and its Making argument selects real samples or
 * lengths alone. The bank with samples is made once, by a worker or by the first caller that needs
 * it, and shared behind a mutex. The bank without samples is a separate static that does not touch
 * that lock.
 */
#include "services/game_sounds.h"

#include <chrono>
#include <cmath>
#include <future>
#include <mutex>
#include <optional>

#include "platform/audio/sound_bank.h"
#include "platform/audio/synth.h"

namespace bf {

namespace {

// The pitch of a note by its number: 69 is the A at 440 Hz, 60 the middle C.
float Note(int n) {
  // Twelve steps double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(n - 69) / 12.0f);
}

// The loudest sample of each kind of sound. With the track under them, three effects at once
// stay under full scale; the mixer's limiter takes what piles up beyond.
constexpr float kEffect = 0.42f;
// Win peaks at this level and Lose at 0.9 of it, which is 0.45.
constexpr float kFanfare = 0.5f;
constexpr float kMusic = 0.22f;

// The attack of 3 milliseconds is short enough to sound struck, yet avoids the click of a wave
// that starts at full level.
Envelope Pluck(float decay, float release = 0.02f) {
  return Envelope{.attack = 0.003f, .decay = decay, .release = release};
}

// A short blip that falls in pitch, kept at 0.7 of the effect level, about 0.29.
SoundClip Tap(Making m) {
  return SoundBuilder(std::string(sounds::kTap), 0.06, m)
      .Add(0, 0.06, Tone{.from = 1400, .to = 900, .envelope = Pluck(0.015f)})
      .Build(kEffect * 0.7f);
}

// The money counting up for half a second: a run of rising coin ticks.
SoundClip Coins(Making m) {
  SoundBuilder b(std::string(sounds::kCoins), 0.6, m);
  // Ticks start 0.08 seconds apart, so the last begins at 0.4 and ends at 0.5, inside the clip's
  // 0.6.
  for (int i = 0; i < 6; ++i) {
    double at = i * 0.08;
    // Odd ticks jump five semitones on top of the steady climb: the notes run 83, 89, 85, 91, 87,
    // 93.
    float base = Note(83 + (i % 2) * 5 + i);
    b.Add(at, 0.1,
          Tone{.wave = Wave::Square, .from = base, .gain = 0.6f, .envelope = Pluck(0.025f)});
    // The same tick an octave higher at half the gain, for a metallic edge.
    b.Add(at, 0.1, Tone{.from = base * 2, .gain = 0.3f, .envelope = Pluck(0.02f)});
  }
  return b.Build(kEffect * 0.8f);
}

SoundClip Win(Making m) {
  SoundBuilder b(std::string(sounds::kWin), 1.1, m);
  // A rising C major chord, ending on the C an octave above its start.
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // The last note is held: it starts at 0.33 and rings for 0.75, ending at 1.08 in a clip of 1.1
    // seconds.
    double length = i == 3 ? 0.75 : 0.3;
    b.Add(i * 0.11, length,
          Tone{.wave = Wave::Triangle,
               .from = Note(notes[i]),
               .envelope = Pluck(i == 3 ? 0.3f : 0.12f, 0.05f)});
    b.Add(i * 0.11, length,
          Tone{.from = Note(notes[i] + 12), .gain = 0.25f, .envelope = Pluck(0.1f)});
  }
  // Middle C enters together with the held top note and lasts as long, giving the ending some
  // weight.
  b.Add(
      0.33, 0.75,
      Tone{.wave = Wave::Triangle, .from = Note(60), .gain = 0.5f, .envelope = Pluck(0.35f, 0.1f)});
  return b.Build(kFanfare);
}

SoundClip Lose(Making m) {
  SoundBuilder b(std::string(sounds::kLose), 1.2, m);
  // Three notes a semitone apart going down. Each lasts 0.3 seconds but the next starts after
  // 0.25, so they overlap slightly.
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i)
    b.Add(i * 0.25, 0.3,
          Tone{.wave = Wave::Saw,
               .from = Note(notes[i]),
               .gain = 0.7f,
               .envelope = Pluck(0.2f, 0.04f)});
  // Starts where a fourth step would fall and slides down six semitones with vibrato, ending
  // exactly at 1.2 seconds.
  b.Add(0.75, 0.45,
        Tone{.wave = Wave::Saw,
             .from = Note(64),
             .to = Note(58),
             .gain = 0.7f,
             .envelope = Envelope{.attack = 0.005f, .decay = 0.5f, .release = 0.15f},
             .vibratoHz = 6,
             .vibratoDepth = 0.012f});
  return b.Build(kFanfare * 0.9f);
}

SoundClip ChestOpen(Making m) {
  SoundBuilder b(std::string(sounds::kChestOpen), 0.9, m);
  // The lid's creak, then a sparkle climbing out.
  b.Add(0, 0.25,
        Noise{.gain = 0.5f,
              .envelope = Envelope{.attack = 0.02f, .release = 0.08f},
              .lowpass = 600,
              .lowpassEnd = 2400,
              .seed = 7});
  // A C major chord climbing over more than an octave. It starts at 0.18, before the creak ends at
  // 0.25, and its last note ends at 0.81.
  const int sparkle[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i)
    b.Add(0.18 + i * 0.07, 0.35,
          Tone{.from = Note(sparkle[i]), .gain = 0.5f, .envelope = Pluck(0.09f)});
  return b.Build(kEffect);
}

// Two notes rising by a fifth. The second starts 0.02 seconds before the first ends, so no gap is
// heard.
SoundClip GreenLight(Making m) {
  return SoundBuilder(std::string(sounds::kGreenLight), 0.35, m)
      .Add(0, 0.14, Tone{.wave = Wave::Triangle, .from = Note(72), .envelope = Pluck(0.08f)})
      .Add(0.12, 0.23,
           Tone{.wave = Wave::Triangle, .from = Note(79), .envelope = Pluck(0.1f, 0.04f)})
      .Build(kEffect);
}

// The watcher turns: a low two-tone buzz.
SoundClip RedLight(Making m) {
  // Falls from 220 Hz to about 165 Hz, the opposite direction to GreenLight, so the two signals
  // are easy to tell apart.
  return SoundBuilder(std::string(sounds::kRedLight), 0.55, m)
      .Add(0, 0.26,
           Tone{.wave = Wave::Square,
                .from = Note(57),
                .gain = 0.6f,
                .envelope = Envelope{.attack = 0.005f, .release = 0.03f}})
      .Add(0.26, 0.29,
           Tone{.wave = Wave::Square,
                .from = Note(52),
                .gain = 0.6f,
                .envelope = Envelope{.attack = 0.005f, .decay = 0.25f, .release = 0.06f}})
      .Build(kEffect);
}

SoundClip Shot(Making m) {
  return SoundBuilder(std::string(sounds::kShot), 0.45, m)
      .Add(0, 0.45,
           Noise{.envelope = Pluck(0.06f, 0.1f), .lowpass = 6000, .lowpassEnd = 500, .seed = 3})
      .Add(0, 0.3, Tone{.from = 140, .to = 45, .gain = 0.9f, .envelope = Pluck(0.07f, 0.05f)})
      .Build(kEffect * 1.1f);
}

SoundClip GlassBreak(Making m) {
  SoundBuilder b(std::string(sounds::kGlassBreak), 0.8, m);
  b.Add(0, 0.5, Noise{.gain = 0.8f, .envelope = Pluck(0.08f, 0.1f), .highpass = 2500, .seed = 11});
  // Shards ringing out, each at its own pitch and moment.
  const float shards[] = {2637, 3520, 4186, 3136, 4699, 2794, 3951};
  // Shards start 0.045 seconds apart, the last at 0.29, ending at 0.74 of the clip's 0.8. Later
  // ones decay more slowly, from 0.06 up to 0.12.
  for (int i = 0; i < 7; ++i)
    b.Add(0.02 + i * 0.045, 0.45,
          Tone{.from = shards[i], .gain = 0.25f, .envelope = Pluck(0.06f + 0.01f * i, 0.05f)});
  return b.Build(kEffect);
}

// The wobble, 14 times a second, gives steady noise its rumble, and the falling filter dulls it
// towards the end.
SoundClip MarbleRoll(Making m) {
  return SoundBuilder(std::string(sounds::kMarbleRoll), 0.9, m)
      .Add(0, 0.9,
           Noise{.envelope = Envelope{.attack = 0.05f, .decay = 0.6f, .release = 0.25f},
                 .lowpass = 900,
                 .lowpassEnd = 300,
                 .wobbleHz = 14,
                 .seed = 5})
      .Build(kEffect * 0.7f);
}

// A light click, then a deeper thud 0.09 seconds later.
SoundClip MarbleDrop(Making m) {
  return SoundBuilder(std::string(sounds::kMarbleDrop), 0.4, m)
      .Add(0, 0.25, Tone{.from = 900, .to = 500, .gain = 0.5f, .envelope = Pluck(0.03f)})
      .Add(0.09, 0.3, Tone{.from = 200, .to = 90, .envelope = Pluck(0.08f, 0.05f)})
      .Build(kEffect);
}

SoundClip RopePull(Making m) {
  return SoundBuilder(std::string(sounds::kRopePull), 0.35, m)
      .Add(0, 0.35,
           Tone{.wave = Wave::Saw,
                .from = 120,
                .to = 95,
                .gain = 0.6f,
                .envelope = Envelope{.attack = 0.02f, .decay = 0.2f, .release = 0.08f},
                .vibratoHz = 22,
                .vibratoDepth = 0.04f})
      .Add(0, 0.2, Noise{.gain = 0.4f, .envelope = Pluck(0.05f), .lowpass = 1500, .seed = 9})
      .Build(kEffect);
}

// Only noise above about 3000 Hz is let through, which leaves a thin scratch without body.
SoundClip KnifeCut(Making m) {
  return SoundBuilder(std::string(sounds::kKnifeCut), 0.12, m)
      .Add(0, 0.12,
           Noise{.envelope = Envelope{.attack = 0.01f, .decay = 0.04f, .release = 0.03f},
                 .highpass = 3000,
                 .seed = 13})
      .Build(kEffect * 0.6f);
}

// Three layers: a dull crunch, a brighter snap 0.03 seconds later, and a falling tone beneath
// them.
SoundClip CandyBreak(Making m) {
  return SoundBuilder(std::string(sounds::kCandyBreak), 0.5, m)
      .Add(0, 0.3,
           Noise{.envelope = Pluck(0.05f, 0.05f), .lowpass = 5000, .lowpassEnd = 800, .seed = 17})
      .Add(0.03, 0.12, Noise{.gain = 0.7f, .envelope = Pluck(0.02f), .highpass = 1500, .seed = 19})
      .Add(0, 0.45, Tone{.from = 320, .to = 160, .gain = 0.5f, .envelope = Pluck(0.1f, 0.08f)})
      .Build(kEffect);
}

// An upward slide of a little more than an octave.
SoundClip Jump(Making m) {
  return SoundBuilder(std::string(sounds::kJump), 0.25, m)
      .Add(0, 0.25,
           Tone{.wave = Wave::Square,
                .from = 330,
                .to = 780,
                .gain = 0.7f,
                .envelope = Envelope{.attack = 0.005f, .decay = 0.15f, .release = 0.05f}})
      .Build(kEffect * 0.8f);
}

SoundClip GateUp(Making m) {
  SoundBuilder b(std::string(sounds::kGateUp), 0.35, m);
  // The three notes go up, while GateDown slides down, so the direction alone tells the two gates
  // apart.
  const int notes[] = {76, 81, 88};
  for (int i = 0; i < 3; ++i)
    b.Add(i * 0.07, 0.14,
          Tone{.wave = Wave::Triangle, .from = Note(notes[i]), .envelope = Pluck(0.05f)});
  return b.Build(kEffect);
}

SoundClip GateDown(Making m) {
  return SoundBuilder(std::string(sounds::kGateDown), 0.4, m)
      .Add(0, 0.4,
           Tone{.wave = Wave::Square,
                .from = 400,
                .to = 150,
                .gain = 0.6f,
                .envelope = Envelope{.attack = 0.005f, .decay = 0.25f, .release = 0.08f}})
      .Build(kEffect * 0.8f);
}

// The crowd cheering: a swell of voiced noise.
SoundClip Crowd(Making m) {
  SoundBuilder b(std::string(sounds::kCrowd), 1.4, m);
  b.Add(0, 1.4,
        Noise{.envelope = Envelope{.attack = 0.25f, .decay = 0.9f, .release = 0.4f},
              .lowpass = 2200,
              .highpass = 300,
              .wobbleHz = 5,
              .seed = 23});
  // A brighter second layer. Its own seed and a wobble of 7.3 against 5 keep the two from pulsing
  // together, and it ends at 1.3, before the clip does.
  b.Add(0.1, 1.2,
        Noise{.gain = 0.6f,
              .envelope = Envelope{.attack = 0.3f, .decay = 0.8f, .release = 0.4f},
              .lowpass = 3500,
              .highpass = 900,
              .wobbleHz = 7.3f,
              .seed = 29});
  return b.Build(kEffect * 0.8f);
}

// Slides up where Tap slides down, and is quieter, at about 0.25.
SoundClip AdClose(Making m) {
  return SoundBuilder(std::string(sounds::kAdClose), 0.1, m)
      .Add(0, 0.1, Tone{.from = 700, .to = 1100, .envelope = Pluck(0.025f)})
      .Build(kEffect * 0.6f);
}

// Four seconds at 120 beats a minute: a bass on every beat and a plucked arpeggio on the
// eighths over C, A minor, F and G. Every note dies away inside its own eighth or beat, so the
// loop's seam is as clean as its notes.
SoundClip MenuMusic(Making m) {
  SoundBuilder b(std::string(sounds::kMenuMusic), 4.0, m);
  const int roots[] = {48, 45, 41, 43};
  // Each row starts an octave above its bar's bass root: 60 over 48, 57 over 45, and so on.
  const int chords[4][4] = {{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
  for (int bar = 0; bar < 4; ++bar) {
    // A bar here lasts one second, which is two beats or four eighths.
    double start = bar * 1.0;
    for (int beat = 0; beat < 2; ++beat)
      b.Add(start + beat * 0.5, 0.48,
            Tone{.wave = Wave::Triangle,
                 .from = Note(roots[bar]),
                 .gain = 0.9f,
                 .envelope = Envelope{.attack = 0.006f, .decay = 0.25f, .release = 0.06f}});
    // The final eighth starts at 3.75 and ends at 3.99, just before the loop point at 4.0.
    for (int eighth = 0; eighth < 4; ++eighth)
      b.Add(
          start + eighth * 0.25, 0.24,
          Tone{.from = Note(chords[bar][eighth]), .gain = 0.55f, .envelope = Pluck(0.08f, 0.04f)});
  }
  return b.Build(kMusic);
}

}  // namespace

SoundBank SynthesiseGameSounds(Making making) {
  SoundBank bank;
  // A builder has to be listed here for its sound to be in either bank. Both banks come from this
  // list, so they hold the same names.
  for (SoundClip (*make)(Making) :
       {Tap,  Coins,      Win,        Lose,       ChestOpen, GreenLight, RedLight,
        Shot, GlassBreak, MarbleRoll, MarbleDrop, RopePull,  KnifeCut,   CandyBreak,
        Jump, GateUp,     GateDown,   Crowd,      AdClose,   MenuMusic})
    bank.Add(make(making));
  return bank;
}

namespace {

// The bank with its samples: made once, by the worker StartSynthesisingGameSounds starts or
// else by the first caller of GameSounds. Once made it is never written again, and the
// future's hand-over orders its making before every read of it on the game's thread.
struct HeardBank {
  // Guards both members below; the functions that use them take it first.
  std::mutex lock;
  // Valid from the start of the worker until its result is taken. A future from std::async waits
  // in its destructor, so a process that exits early still waits for the worker.
  std::future<SoundBank> making;
  // Stays empty until GameSounds is first called, even if the worker has finished.
  std::optional<SoundBank> bank;
};

HeardBank& Heard() {
  // A local static is constructed on first use, and the language makes that safe between threads.
  static HeardBank heard;
  return heard;
}

}  // namespace

void StartSynthesisingGameSounds() {
  HeardBank& heard = Heard();
  std::lock_guard<std::mutex> hold(heard.lock);
  // The two tests cover the whole life of the bank: making is valid while the result waits to be
  // taken, and bank is set after that.
  if (heard.bank || heard.making.valid()) return;
  // The launch policy is explicit because the default one may put the work off until get is
  // called, on the caller's thread.
  heard.making = std::async(std::launch::async, [] { return SynthesiseGameSounds(); });
}

const SoundBank& GameSounds() {
  HeardBank& heard = Heard();
  // Held through the wait or the synthesis, so a second caller waits too and then finds the bank
  // made.
  std::lock_guard<std::mutex> hold(heard.lock);
  // Calling get empties the future, so the result is kept in bank. If the worker threw, get throws
  // that here and bank stays empty, and the next call synthesises on its own thread.
  if (!heard.bank) heard.bank = heard.making.valid() ? heard.making.get() : SynthesiseGameSounds();
  return *heard.bank;
}

bool GameSoundsReady() {
  HeardBank& heard = Heard();
  std::lock_guard<std::mutex> hold(heard.lock);
  // Waiting for zero seconds only polls the worker. If nothing has been started, the answer is
  // false.
  return heard.bank || (heard.making.valid() && heard.making.wait_for(std::chrono::seconds(0)) ==
                                                    std::future_status::ready);
}

const SoundBank& UnheardGameSounds() {
  // Made at the first call and kept, so the returned reference stays valid until the process ends.
  static const SoundBank bank = SynthesiseGameSounds(Making::LengthOnly);
  return bank;
}

}  // namespace bf
