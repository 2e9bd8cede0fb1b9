#pragma once

#include <string_view>

#include "platform/audio/synth.h"

namespace bf {

class SoundBank;

// The names of the game's sounds: what the trace's `sound` records say.
namespace sounds {
inline constexpr std::string_view kTap = "tap";
inline constexpr std::string_view kCoins = "coins";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLose = "lose";
inline constexpr std::string_view kChestOpen = "chest_open";
inline constexpr std::string_view kGreenLight = "green_light";
inline constexpr std::string_view kRedLight = "red_light";
inline constexpr std::string_view kShot = "shot";
inline constexpr std::string_view kGlassBreak = "glass_break";
inline constexpr std::string_view kMarbleRoll = "marble_roll";
inline constexpr std::string_view kMarbleDrop = "marble_drop";
inline constexpr std::string_view kRopePull = "rope_pull";
inline constexpr std::string_view kKnifeCut = "knife_cut";
inline constexpr std::string_view kCandyBreak = "candy_break";
inline constexpr std::string_view kJump = "jump";
inline constexpr std::string_view kGateUp = "gate_up";
inline constexpr std::string_view kGateDown = "gate_down";
inline constexpr std::string_view kCrowd = "crowd";
inline constexpr std::string_view kAdClose = "ad_close";
// Shots closer together than this are heard as one (a volley on red, the scope's shot and
// its fall).
inline constexpr float kShotGap = 0.1f;
// The loop under the start menu and the playground.
inline constexpr std::string_view kMenuMusic = "menu_music";
}  // namespace sounds

// Every sound of the game with its samples, kept for the life of the process: nothing is
// recorded, shipped or downloaded. Made on a worker thread once StartSynthesisingGameSounds
// has been called (waiting for it here if it has not finished), or else here at the first call.
const SoundBank& GameSounds();
// Starts making them on a worker thread, off the way to the first frame; later calls do nothing.
void StartSynthesisingGameSounds();
// Whether GameSounds would return at once.
bool GameSoundsReady();
// The same names and lengths without samples, at next to no cost: what a game no device hears
// needs (a sound still ends when it would).
const SoundBank& UnheardGameSounds();
// Makes them anew (the benchmark of the start-up cost).
SoundBank SynthesiseGameSounds(Making making = Making::Samples);

}  // namespace bf
