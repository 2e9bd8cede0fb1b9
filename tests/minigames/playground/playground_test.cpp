/*
 * Plays the playground's shop through a whole game in a harness: the price tags, buying, the saved
 * list, the hint and the way back to a level. A test clicks its way in from the first level, then
 * compares what the scene shows with the money, the preferences and the trace records. The order
 * of kObjects ties it together, since one index picks the object's name, its seller and its number
 * in the saved list. Tests of a restart pass one preferences store to two harnesses in turn, and
 * the first quits before the second boots.
 */
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "minigames/playground/build_city_protectors_manager.h"
#include "minigames/playground/build_city_retention_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::FieldText;
using test::GameHarness;

// What the playground sells, in the order of its saved list.
const std::vector<std::string> kObjects = {"Bench", "Tree", "Fountain", "Swing", "Slide"};

// Boots with this much money and opens the playground from the first level's start menu.
void EnterPlayground(GameHarness& h, double money = 0) {
  h.BootToFirstLevel();
  if (money > 0) h.Game().AddMoney(money);
  h.Click("playgroundButton");
  // ASSERT_TRUE needs a function that returns void, and a failure ends this helper, not the test
  // that called it.
  ASSERT_TRUE(h.RunUntil([&] { return h.InScene("Playground"); }, 2));
  h.Frames(2);
}

// Call it only with the playground open, as the manager found by type is dereferenced at once.
// at() throws for an index past the end of the list.
BuildCityProtectorsManager& Seller(const GameHarness& h, size_t index) {
  return *h.engine.FindByType<BuildCityRetentionManager>()->_objs.at(index);
}

// Which objects show as bought: the object itself shown, its placeholder and button hidden.
std::vector<bool> Bought(const GameHarness& h) {
  std::vector<bool> out;
  for (size_t i = 0; i < kObjects.size(); ++i) {
    const std::string& name = kObjects[i];
    // The "Object" suffix decides the answer, and the placeholder, the button and the seller's
    // flag are checked against it. For the bench these are BenchObject, BenchPlaceholder and plain
    // Bench, so a half-finished unlock fails here, whichever test asked.
    bool shown = h.IsShown(name + "Object");
    EXPECT_EQ(h.IsShown(name + "Placeholder"), !shown) << name;
    EXPECT_EQ(h.IsShown(name), !shown) << name << "'s button";
    EXPECT_EQ(Seller(h, i).Unlocked, shown) << name;
    out.push_back(shown);
  }
  return out;
}

int Entered(const GameHarness& h) {
  int count = 0;
  for (const TraceRecord& r : h.Of("analytics"))
    count += FieldText(r, "kind") == "design" && FieldText(r, "name") == "Entered_Playground";
  return count;
}

// Counts writes in the trace, because saving the same list again would leave the stored text
// unchanged.
int UnlockedObjsWrites(const GameHarness& h) {
  int count = 0;
  for (const TraceRecord& r : h.Of("prefs"))
    count += FieldText(r, "key") == "UnlockedObjs";
  return count;
}

TEST(PlaygroundTest, ButtonsShowTheirNameAndPriceAndEveryObjectStartsLocked) {
  GameHarness h;
  EnterPlayground(h);
  const std::vector<std::string> labels = {"Bench for $200", "Tree for $150", "Fountain for $400",
                                           "Swing for $300", "Slide for $500"};
  for (size_t i = 0; i < kObjects.size(); ++i)
    EXPECT_EQ(h.Find(kObjects[i] + "Label")->Get<Label>()->text, labels[i]);
  EXPECT_EQ(Bought(h), std::vector<bool>(kObjects.size(), false));
  EXPECT_TRUE(h.IsShown("PlaygroundHint")) << "the first visit shows the hint";
}

TEST(PlaygroundTest, APurchaseTakesThePriceOnlyWhenTheMoneyCoversIt) {
  struct Case {
    double money;
    bool bought;
  };
  // The bench costs 200: 199 is one short, 200 is just enough and leaves 0, and 200.5 leaves 0.5,
  // so the fraction must survive the purchase.
  for (Case c : {Case{199, false}, Case{200, true}, Case{200.5, true}}) {
    SCOPED_TRACE("money " + std::to_string(c.money));
    GameHarness h;
    EnterPlayground(h, c.money);
    h.Click("playgroundContinueButton");  // the hint covers the bench's button
    h.Click("Bench");
    EXPECT_TRUE(h.Logged("Clicked on Bench"));
    EXPECT_EQ(h.Game().Money(), c.bought ? c.money - 200 : c.money);
    // The balance is a double but is saved as a float, hence the cast. It must match after a
    // refused purchase too.
    EXPECT_FLOAT_EQ(h.prefs.GetFloat("Money"), static_cast<float>(h.Game().Money()));
    std::vector<bool> expected(kObjects.size(), false);
    expected[0] = c.bought;
    EXPECT_EQ(Bought(h), expected);
    // Index 0 is not the last of the five, so it is saved with its comma. The fallback text shows
    // that a refused purchase leaves the key unwritten.
    EXPECT_EQ(h.prefs.GetString("UnlockedObjs", "<absent>"), c.bought ? "0," : "<absent>");
    EXPECT_EQ(UnlockedObjsWrites(h), c.bought ? 1 : 0);
    // Too little money is said, for a moment.
    EXPECT_EQ(h.IsShown("NotEnoughMoney"), !c.bought);
    h.Seconds(BuildCityProtectorsManager::kNotEnoughMoneySeconds + 0.1);
    EXPECT_FALSE(h.IsShown("NotEnoughMoney"));
  }
}

// Wherever the view is panned, the price tags are all one size, none that can be seen or
// pressed lies over the screen's own buttons, its hint or the top bar, and none is cut by an
// edge of the screen.
TEST(PlaygroundTest, PriceTagsShareOneSizeStayWholeOnScreenAndClearOfTheFixedButtonsWhilePanning) {
  GameHarness h;
  EnterPlayground(h);
  Camera& camera = *Camera::Main(h.engine);
  Vec3 start = camera.GetTransform().Position();
  const std::vector<std::string> fixed = {"goBackButton", "PlaygroundHint", "TopBar"};
  int folded = 0, clear = 0;
  Vec2 size{0, 0};
  // 17 steps of dz by 5 of dx give 85 views. Steps of 1.5 and 4 are exact in a float, so both
  // loops reach their end value.
  for (float dz = -12; dz <= 12; dz += 1.5f)
    for (float dx = -8; dx <= 8; dx += 4) {
      // Each view is set from the starting position, so the offsets do not add up.
      camera.GetTransform().SetPosition(start + Vec3(dx, 0, dz));
      h.Frames(1);
      for (const std::string& name : kObjects) {
        SceneObject& tag = *h.Find(name);
        ScreenRect rect = h.engine.UI().RectOf(tag);
        // A tag with no width is folded away; it is counted and left out of the checks below.
        if (rect.size.x == 0) {
          ++folded;
          continue;
        }
        ++clear;
        // The first tag with a width sets the size for the rest. Zero can stand for "not set yet"
        // because zero widths were skipped above.
        if (size.x == 0) size = rect.size;
        EXPECT_EQ(rect.size, size) << name;
        EXPECT_TRUE(rect.Min().x >= 0 && rect.Min().y >= 0 && rect.Max().x <= kScreenWidth &&
                    rect.Max().y <= kScreenHeight)
            << name << " cut by an edge with the view moved " << dx << ", " << dz;
        for (const std::string& f : fixed) {
          if (!h.IsShown(f)) continue;
          EXPECT_FALSE(rect.Overlaps(h.engine.UI().RectOf(*h.Find(f))))
              << name << " over " << f << " with the view moved " << dx << ", " << dz;
        }
      }
    }
  // Both counts must be above zero, or the checks in the loop could pass without having met either
  // kind of tag.
  EXPECT_GT(folded, 0) << "the pans took tags under the fixed buttons";
  EXPECT_GT(clear, 0);
}

TEST(PlaygroundTest, BoughtObjectsAreSavedInTheirFormatAndRestoredAfterARestart) {
  // Every unlocked index is followed by "," except the last index of the array.
  struct Case {
    std::vector<size_t> buy;
    std::string stored;
  };
  // The list is saved by index, not in order of purchase: buying 2 then 0 gives "0,2,", and buying
  // 4 then 1 gives "1,4". The dearest case costs 500 + 150 = 650, within the 1000 given.
  for (const Case& c : {Case{{4}, "4"}, Case{{2, 0}, "0,2,"}, Case{{4, 1}, "1,4"}}) {
    MemoryPreferencesStore store;
    store.SetInt("FirstBoot", 0);
    std::vector<bool> expected(kObjects.size(), false);
    {
      GameHarness h(GameHarness::Options{}, &store);
      EnterPlayground(h, 1000);
      h.Click("playgroundContinueButton");
      for (size_t i : c.buy) {
        h.Click(kObjects[i]);
        expected[i] = true;
      }
      EXPECT_EQ(store.GetString("UnlockedObjs"), c.stored);
      h.runtime.Quit();
    }
    GameHarness again(GameHarness::Options{}, &store);
    // No money is added this time, so what shows as bought can only come from the store.
    EnterPlayground(again);
    EXPECT_EQ(Bought(again), expected) << c.stored;
    EXPECT_EQ(UnlockedObjsWrites(again), 0) << "restoring saves nothing";
  }
}

TEST(PlaygroundTest, OnlyValidIndicesOfTheSavedListUnlockAnything) {
  MemoryPreferencesStore store;
  // Only 3 and 1 unlock. The empty entry, "x", 9 (past the last index, 4), -1 and "02 " with its
  // zero and space are passed over, and the entries after them are still read.
  store.SetString("UnlockedObjs", "3,,x,9,-1,1,02 ,");
  GameHarness h(GameHarness::Options{}, &store);
  EnterPlayground(h);
  EXPECT_EQ(Bought(h), (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(h.Game().Money(), 0) << "restored objects are free";
}

TEST(PlaygroundTest, TheFirstContinueReportsEnteringThePlaygroundOnceEver) {
  MemoryPreferencesStore store;
  {
    GameHarness h(GameHarness::Options{}, &store);
    EnterPlayground(h);
    h.Click("playgroundContinueButton");
    EXPECT_FALSE(h.IsShown("PlaygroundHint"));
    EXPECT_EQ(Entered(h), 1);
    EXPECT_EQ(store.GetInt("PlaygroundTutorial"), 1);

    // A second visit in the same session: the hint is back, its continue reports nothing.
    h.Click("goBackButton");
    ASSERT_TRUE(h.RunUntil([&] { return h.InScene("CaseFind"); }, 2));
    h.Frames(2);
    h.Click("playgroundButton");
    ASSERT_TRUE(h.RunUntil([&] { return h.InScene("Playground"); }, 2));
    h.Frames(2);
    EXPECT_TRUE(h.IsShown("PlaygroundHint"));
    h.Click("playgroundContinueButton");
    EXPECT_FALSE(h.IsShown("PlaygroundHint"));
    EXPECT_EQ(Entered(h), 1);
    h.runtime.Quit();
  }
  GameHarness again(GameHarness::Options{}, &store);
  EnterPlayground(again);
  EXPECT_TRUE(again.IsShown("PlaygroundHint"));
  again.Click("playgroundContinueButton");
  // The new harness starts with its own trace, so the count is 0 here, not the 1 of the first run.
  EXPECT_EQ(Entered(again), 0) << "not after a restart either";
}

TEST(PlaygroundTest, GoingBackLoadsTheLevelAfterTheOneThePlaygroundWasEnteredFrom) {
  {
    SCOPED_TRACE("three scenes: the only level");
    GameHarness h;
    EnterPlayground(h);
    h.Click("goBackButton");
    ASSERT_TRUE(h.RunUntil([&] { return h.InScene("CaseFind"); }, 2));
    h.Frames(1);
    EXPECT_EQ(h.Game().CurrentLevel, 1);
    EXPECT_TRUE(h.IsShown("StartMenu"));
    // However often it is asked, the next level of a build with one level is that level.
    for (int i = 0; i < 3; ++i) {
      // Each call moves on from the current level, so three in a row show that the wrap back to
      // level 1 holds.
      h.Game().GetNextLevel();
      EXPECT_EQ(h.Game().CurrentLevel, 1);
      h.Frames(1);
      EXPECT_TRUE(h.InScene("CaseFind"));
    }
  }
  SCOPED_TRACE("four scenes: from level 1 to level 2");
  GameHarness::Options options;
  options.scenes = test::TwoLevelBuildOrder;
  GameHarness h(options);
  h.BootToFirstLevel();
  h.Click("playgroundButton");
  ASSERT_TRUE(h.RunUntil([&] { return h.InScene("Playground"); }, 2));
  h.Frames(2);
  h.Click("goBackButton");
  ASSERT_TRUE(h.RunUntil([&] { return h.InScene("CaseFindAgain"); }, 2));
  // The current level is the scene's index in the build order, so it is compared with the index
  // looked up by name.
  EXPECT_EQ(h.Game().CurrentLevel, h.SceneIndex("CaseFindAgain"));
}

}  // namespace
}  // namespace bf
