/*
 * Holds the game's bank of synthesised clips to measurable limits on length, loudness and clean
 * ends. A second synthesis must give identical samples, and the unheard bank must mirror the heard
 * one without holding sound. The last two tests pair clips by index, so the order of Clips()
 * counts as well as the contents.
 */
#include "services/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/sound_bank.h"

namespace bf {
namespace {

TEST(GameSoundsTest, EverySoundIsShortStartsAndEndsAtSilenceAndLeavesHeadroom) {
  const SoundBank& bank = GameSounds();
  for (std::string_view name :
       {sounds::kTap,        sounds::kCoins,      sounds::kWin,        sounds::kLose,
        sounds::kChestOpen,  sounds::kGreenLight, sounds::kRedLight,   sounds::kShot,
        sounds::kGlassBreak, sounds::kMarbleRoll, sounds::kMarbleDrop, sounds::kRopePull,
        sounds::kKnifeCut,   sounds::kCandyBreak, sounds::kJump,       sounds::kGateUp,
        sounds::kGateDown,   sounds::kCrowd,      sounds::kAdClose,    sounds::kMenuMusic}) {
    const SoundClip* clip = bank.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    const std::vector<float>& s = clip->samples;
    // Stops the test here on an empty clip, since front() and back() below need at least one
    // sample.
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_LE(clip->Seconds(), name == sounds::kMenuMusic ? 8.0 : 1.5) << name;
    float peak = 0;
    for (float x : s)
      peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.05f) << name << " is all but silent";
    // Two clips at the 0.5 limit add up to at most 1.0 when they overlap.
    EXPECT_LE(peak, 0.5f) << name << " leaves no room for the others";
    EXPECT_LT(std::abs(s.front()), 1e-3f) << name << " starts with a click";
    EXPECT_LT(std::abs(s.back()), 1e-3f) << name << " ends with a click";
  }
  // The list above has 20 names, so a clip added to the bank but not to the list fails here.
  EXPECT_EQ(bank.Clips().size(), 20u);
}

TEST(GameSoundsTest, TheSameSoundsComeOutOfEverySynthesis) {
  // The kept bank made on the worker, the other here.
  StartSynthesisingGameSounds();
  SoundBank again = SynthesiseGameSounds();
  // Both banks are indexed together below, so unequal sizes must end the test first.
  ASSERT_EQ(again.Clips().size(), GameSounds().Clips().size());
  for (size_t i = 0; i < again.Clips().size(); ++i)
    EXPECT_EQ(again.Clips()[i].samples, GameSounds().Clips()[i].samples) << again.Clips()[i].name;
}

TEST(GameSoundsTest, TheUnheardSoundsHaveTheSameNamesAndLengthsAndNoSamples) {
  const SoundBank& unheard = UnheardGameSounds();
  const SoundBank& heard = GameSounds();
  ASSERT_EQ(unheard.Clips().size(), heard.Clips().size());
  for (size_t i = 0; i < heard.Clips().size(); ++i) {
    const SoundClip& clip = unheard.Clips()[i];
    EXPECT_EQ(clip.name, heard.Clips()[i].name);
    EXPECT_EQ(clip.Frames(), heard.Clips()[i].Frames()) << clip.name;
    EXPECT_FALSE(clip.Heard()) << clip.name;
  }
}

}  // namespace
}  // namespace bf
