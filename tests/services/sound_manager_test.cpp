/*
 * Drives the whole game through a GameHarness and judges its sound by the trace. Heard() gives the
 * names of the "sound" records in order, so a test notes the count before a step and then looks at
 * what was appended. Whether the menu's loop is running is asked of the AudioSystem instead. The
 * cases cover the start menu, the playground, the stored setting, clicks, full-screen ads and a
 * paused runtime.
 */
#include "services/sound_manager.h"

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/label.h"
#include "services/ads_manager.h"
#include "services/game_sounds.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::FieldText;
using test::GameHarness;

std::vector<std::string> Heard(const GameHarness& h) {
  return h.Texts("sound", "name");
}

std::string SoundLabel(const GameHarness& h) {
  SceneObject* label = h.Find("soundButtonLabel");
  return label && label->Get<Label>() ? label->Get<Label>()->text : "<none>";
}

TEST(SoundManagerTest, AStoreWithoutTheSettingPlaysAndTheMenuHasItsLoop) {
  GameHarness h;
  h.BootToFirstLevel();
  EXPECT_EQ(SoundLabel(h), "Sound on");
  std::vector<std::string> heard = Heard(h);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), sounds::kMenuMusic);
  // The starting tap hides the start menu: the loop stops with it.
  h.Tap(0.5f, 0.5f);
  h.Seconds(1);
  EXPECT_FALSE(h.engine.Subsystem<AudioSystem>().MusicPlaying());
}

TEST(SoundManagerTest, TheLoopPlaysInThePlayground) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Tap(0.5f, 0.5f);
  h.Seconds(1);
  // The loop must be silent first, so that hearing it later can be put down to the playground.
  ASSERT_FALSE(h.engine.Subsystem<AudioSystem>().MusicPlaying());
  h.Game().LoadPlayground();
  ASSERT_TRUE(h.RunUntil([&] { return h.InScene("Playground"); }, 5));
  h.Frames(2);
  EXPECT_FALSE(h.IsShown("StartMenu"));
  EXPECT_TRUE(h.engine.Subsystem<AudioSystem>().MusicPlaying());
  EXPECT_EQ(Heard(h).back(), sounds::kMenuMusic);
}

TEST(SoundManagerTest, TheSoundSettingIsStoredAndSurvivesARestart) {
  // The store outlives both harnesses, which is what makes the second one a restart. The inner
  // block also ends the first harness before the second is built: the store has one write hook,
  // and a harness clears it as it goes.
  MemoryPreferencesStore store;
  {
    GameHarness first(GameHarness::Options{}, &store);
    first.BootToFirstLevel();
    first.Click("soundButton");
    first.Frames(2);
    EXPECT_EQ(SoundLabel(first), "Sound off");
    // The default of -1 tells a setting that was not written from a stored 0.
    EXPECT_EQ(store.GetInt("SoundOn", -1), 0);
    size_t before = Heard(first).size();
    first.Click("shopButton");
    first.Frames(2);
    EXPECT_EQ(Heard(first).size(), before) << "a click is silent once sound is off";
    first.runtime.Quit();
  }
  GameHarness second(GameHarness::Options{}, &store);
  second.BootToFirstLevel();
  EXPECT_EQ(SoundLabel(second), "Sound off");
  EXPECT_TRUE(Heard(second).empty());
  EXPECT_TRUE(second.engine.Subsystem<AudioSystem>().Silenced(Silence::Setting));
  second.Click("soundButton");
  second.Frames(2);
  EXPECT_EQ(SoundLabel(second), "Sound on");
  EXPECT_EQ(store.GetInt("SoundOn", -1), 1);
  // Turned on under the start menu: its loop starts at once.
  EXPECT_EQ(Heard(second), (std::vector<std::string>{std::string(sounds::kMenuMusic)}));
}

TEST(SoundManagerTest, EveryClickTaps) {
  GameHarness h;
  h.BootToFirstLevel();
  size_t before = Heard(h).size();
  h.Click("shopButton");
  h.Seconds(1);
  h.Click("xCloseButton");
  h.Frames(2);
  std::vector<std::string> heard = Heard(h);
  // One tap for opening the shop and one for closing it, with nothing else in between.
  ASSERT_EQ(heard.size(), before + 2);
  EXPECT_EQ(heard[before], sounds::kTap);
  EXPECT_EQ(heard[before + 1], sounds::kTap);
}

TEST(SoundManagerTest, NothingIsHeardUnderAFullScreenAdOrInTheBackground) {
  GameHarness h;
  h.BootToFirstLevel();
  // The ads load once the first probe finds the internet.
  h.Seconds(4);
  bool ended = false;
  AdsManager::Instance->ShowInterstitial([&] { ended = true; });
  h.Frames(2);
  ASSERT_TRUE(h.IsShown("AdOverlay"));
  // Counted once the ad is up, so sounds made on the way to it do not matter.
  size_t before = Heard(h).size();
  SoundManager::Play(sounds::kWin);
  h.Seconds(1);
  EXPECT_EQ(Heard(h).size(), before);
  ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("AdOverlay"); }, 10));
  // The close is heard once the ad has gone, and with it what was asked for under the ad.
  std::vector<std::string> heard = Heard(h);
  // The win asked for under the ad was held back, not dropped, and comes out ahead of the ad's own
  // closing sound.
  ASSERT_EQ(heard.size(), before + 2);
  EXPECT_EQ(heard[before], sounds::kWin);
  EXPECT_EQ(heard[before + 1], sounds::kAdClose);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(h.engine.Subsystem<AudioSystem>().MusicPlaying()) << "the menu's loop goes on";
  before = heard.size();

  h.runtime.Pause(true);
  h.Frames(2);
  SoundManager::Play(sounds::kWin);
  h.Click("shopButton");
  h.Frames(2);
  // Neither the direct call nor the click on the shop button adds a record while the runtime is
  // paused.
  EXPECT_EQ(Heard(h).size(), before);
  h.runtime.Pause(false);
  SoundManager::Play(sounds::kWin);
  EXPECT_EQ(Heard(h).back(), sounds::kWin);
}

TEST(SoundManagerTest, TheChestAnAdOpensIsHeardAsTheAdCloses) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Seconds(0.5);  // the ads have loaded
  h.Tap(0.5f, 0.5f);
  h.Game().EndGame(false);
  h.Seconds(2.05);
  EXPECT_EQ(Heard(h).back(), sounds::kWin);
  h.Click("unlockChestButton");
  h.Seconds(1);
  ASSERT_TRUE(h.IsShown("unlockedChest")) << "the chest opens while the ad still shows";
  // The chest is already on screen, yet the last sound is still the tap that asked for the ad.
  EXPECT_EQ(Heard(h).back(), sounds::kTap);
  ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("AdOverlay"); }, 10));
  std::vector<std::string> heard = Heard(h);
  // The size is unsigned, so with a single sound size() - 2 would wrap round to a huge index.
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[heard.size() - 2], sounds::kChestOpen);
  EXPECT_EQ(heard.back(), sounds::kAdClose);
}

}  // namespace
}  // namespace bf
