/*
 * Checks the hat shop and the win screen's chest, which draw on the same items: a hat unlocked in
 * either is saved under ShopHats, and its id indexes both the shop's items and the character's hat
 * objects. The tests boot a level, then click through the shop or win a challenge to get the
 * offer, and compare the widgets with the shop's state, the saved text and the hat worn. Shop and
 * chest are reached through the game manager's instance, so a harness must be running first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "meta/chest_controller.h"
#include "meta/hat_controller.h"
#include "meta/shop_ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_harness.h"

namespace bf {
namespace {

using test::GameHarness;

ShopUIManager& Shop() {
  return *GameManager::Instance->Object().Get<ShopUIManager>();
}
// The name must belong to an object with a Button, as the result is used without a check.
Button& ButtonNamed(GameHarness& h, const std::string& name) {
  return *h.Find(name)->Get<Button>();
}

// The character of the level that is showing.
HatController& Character(GameHarness& h) {
  // Looked up afresh on each call, since a scene load brings its own character. Do not keep the
  // reference across a reload.
  HatController* hats = h.engine.FindByType<HatController>();
  EXPECT_NE(hats, nullptr);
  // A hat's id is its position in both lists, so they must be equally long or an unlocked item
  // could have no hat to wear.
  EXPECT_EQ(hats->_hats.size(), Shop().Items.size()) << "one hat object per shop item";
  return *hats;
}

TEST(ShopTest, AnOpenShopKeepsATapFromStartingTheChallenge) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Click("shopButton");
  // 40 frames, about two thirds of a second, let the shop finish opening before anything in it is
  // used.
  h.Frames(40);
  ASSERT_TRUE(Shop().ShopOpen);
  EXPECT_TRUE(h.IsShown("ShopUI"));
  h.Tap(0.5f, 0.05f);
  EXPECT_FALSE(h.Game().IsCurrentGameStarted);
  h.Click("xCloseButton");
  EXPECT_FALSE(Shop().ShopOpen);
  h.Tap(0.5f, 0.5f);
  EXPECT_TRUE(h.Game().IsCurrentGameStarted);
}

// The first launch shows the playground hint with its dim for 5 s; a shop opened meanwhile is
// drawn over it, so nothing lies over the shop's close button.
TEST(ShopTest, TheShopOpenedUnderATutorialHintIsDrawnAboveIt) {
  GameHarness h;
  h.BootToFirstLevel();
  ASSERT_TRUE(h.IsShown("TutorialPlayground")) << "the first launch shows the playground hint";
  h.Click("shopButton");
  h.Frames(40);
  ASSERT_TRUE(Shop().ShopOpen);
  SceneObject& close = *h.Find("xCloseButton");
  Vec2 centre = h.engine.UI().RectOf(close).center;
  // The list is in drawing order: whatever comes after the close button is painted over it.
  const auto& drawn = h.engine.UI().DrawList();
  auto at =
      std::find_if(drawn.begin(), drawn.end(), [&](Graphic* g) { return &g->Object() == &close; });
  ASSERT_NE(at, drawn.end());
  for (auto above = at + 1; above != drawn.end(); ++above) {
    SceneObject& o = (*above)->Object();
    // Only the hint's canvas is of interest here; other graphics drawn later are not checked.
    if (o.Root().Name() != "TutorialCanvas") continue;
    EXPECT_FALSE(h.engine.UI().RectOf(o).Contains(centre))
        << o.Name() << " covers the close button";
  }
}

TEST(ShopTest, ThePaidUnlockTakesExactlyItsPriceUnlocksWearsAndSaves) {
  GameHarness h;
  h.BootToFirstLevel();
  HatController& hats = Character(h);
  EXPECT_EQ(hats.currentlyActiveHat, -1) << "no hat before the first unlock";
  // Just below the price of 150, so the button must stay off and the click must take nothing.
  h.Game().AddMoney(149.9);
  EXPECT_FALSE(ButtonNamed(h, "UnlockRandomNormal").interactable);
  h.Click("shopButton");
  h.Frames(40);
  h.Click("UnlockRandomNormal");
  EXPECT_EQ(h.Game().Money(), 149.9) << "not enough money";
  EXPECT_EQ(h.prefs.GetString("ShopHats"), "");

  h.Game().AddMoney(0.1);
  EXPECT_TRUE(ButtonNamed(h, "UnlockRandomNormal").interactable);
  h.Click("UnlockRandomNormal");
  // 149.9 and 0.1 have no exact binary form, so what is left after paying is compared with a small
  // tolerance.
  EXPECT_NEAR(h.Game().Money(), 0, 1e-9);
  std::vector<Item*> locked = Shop().GetLockedItems();
  ASSERT_EQ(locked.size(), Shop().Items.size() - 1);
  // After a single unlock the saved text is one id without a comma, so it can be read as a number.
  int id = std::stoi(h.prefs.GetString("ShopHats"));
  EXPECT_TRUE(Shop().Items[static_cast<size_t>(id)].Unlocked);
  EXPECT_TRUE(Shop().Items[static_cast<size_t>(id)].ItemButton->interactable);
  EXPECT_EQ(hats.currentlyActiveHat, id) << "the new hat is worn";
  EXPECT_TRUE(hats._hats[static_cast<size_t>(id)]->ActiveSelf());
  EXPECT_FALSE(ButtonNamed(h, "UnlockRandomNormal").interactable) << "money is 0 now";
}

// The shop shows which hat is worn: a mark on that hat's button alone, which moves when the
// player taps another unlocked hat.
TEST(ShopTest, TheWornHatsButtonAloneIsMarked) {
  GameHarness h;
  h.BootToFirstLevel();
  // Enough for exactly two paid unlocks at 150 each.
  h.Game().AddMoney(300);
  h.Click("shopButton");
  h.Frames(40);
  // Collects the ids of all buttons whose mark shows, so a test sees both that there is just one
  // and which it is.
  auto marked = [&] {
    std::vector<int> ids;
    for (size_t i = 0; i < Shop().Items.size(); ++i)
      if (Shop().Items[i].WornMark->ActiveInHierarchy()) ids.push_back(static_cast<int>(i));
    return ids;
  };
  EXPECT_TRUE(marked().empty()) << "no hat worn yet";
  h.Click("UnlockRandomNormal");
  int first = Character(h).currentlyActiveHat;
  EXPECT_EQ(marked(), std::vector<int>{first});
  h.Click("UnlockRandomNormal");
  int second = Character(h).currentlyActiveHat;
  ASSERT_NE(first, second);
  EXPECT_EQ(marked(), std::vector<int>{second});
  // Each hat's button is named after its id. Tapping the first hat again must move the mark back.
  h.Click("Hat " + std::to_string(first));
  EXPECT_EQ(marked(), std::vector<int>{first});
}

TEST(ShopTest, TheLastUnlockSwitchesBothButtonsOffForGood) {
  GameHarness h;
  h.BootToFirstLevel();
  size_t count = Shop().Items.size();
  std::vector<int> order;
  for (size_t i = 0; i < count; ++i) {
    // Called directly, the unlock asks for no money, so the loop can go through all the hats with
    // none.
    Item* item = Shop().UnlockRandom();
    ASSERT_NE(item, nullptr);
    // The returned pointer points into Items, so its distance from the first element is the hat's
    // id.
    order.push_back(static_cast<int>(item - Shop().Items.data()));
  }
  std::string expected;
  for (int id : order)
    expected += (expected.empty() ? "" : ",") + std::to_string(id);
  EXPECT_EQ(h.prefs.GetString("ShopHats"), expected) << "ids appended in unlock order";
  EXPECT_EQ(Shop().UnlockRandom(), nullptr);
  EXPECT_FALSE(ButtonNamed(h, "UnlockRandomNormal").interactable);
  EXPECT_FALSE(ButtonNamed(h, "UnlockRandomAd").interactable);
  // Money alone would switch the paid button on; with nothing left to unlock it must stay off.
  h.Game().AddMoney(1000);
  EXPECT_FALSE(ButtonNamed(h, "UnlockRandomNormal").interactable) << "stays off";
}

TEST(ShopTest, SavedHatsAreRestoredAndIdsThatDoNotFitAreIgnored) {
  MemoryPreferencesStore store;
  store.SetString("ShopHats", "2,x,,99,-1,4");
  GameHarness h({}, &store);
  h.BootToFirstLevel();
  std::vector<int> unlocked;
  for (size_t i = 0; i < Shop().Items.size(); ++i)
    if (Shop().Items[i].Unlocked) unlocked.push_back(static_cast<int>(i));
  EXPECT_EQ(unlocked, (std::vector<int>{2, 4}));
  EXPECT_TRUE(Shop().Items[2].ItemIcon->Object().ActiveSelf());
  // Three ids too many or unreadable do not count as unlocked hats, so there is still something
  // for the ad button to give.
  EXPECT_TRUE(ButtonNamed(h, "UnlockRandomAd").interactable);
}

// The worn hat is the player's for the whole run: the saved hat drawn at start-up (in a scene
// with no character), a hat chosen in the shop and one won stay on through every scene load.
TEST(ShopTest, TheWornHatIsOnTheCharacterOfEveryScene) {
  MemoryPreferencesStore store;
  // With a single hat saved, the draw at start-up can only pick hat 2, which makes the result
  // certain.
  store.SetString("ShopHats", "2");
  GameHarness h({}, &store);
  h.BootToFirstLevel();
  EXPECT_EQ(Character(h).currentlyActiveHat, 2) << "the first scene's character";

  Item* won = Shop().UnlockRandom();
  ASSERT_NE(won, nullptr);
  int wonId = static_cast<int>(won - Shop().Items.data());
  // The reload brings a new character, which must be given the hat again.
  h.Game().ReloadLevel();
  h.Frames(2);
  EXPECT_EQ(Character(h).currentlyActiveHat, wonId);
  EXPECT_TRUE(Character(h)._hats[static_cast<size_t>(wonId)]->ActiveSelf());

  h.Click("shopButton");
  h.Frames(40);
  h.Click("Hat 2");
  h.Click("xCloseButton");
  h.Game().ReloadLevel();
  h.Frames(2);
  EXPECT_EQ(Character(h).currentlyActiveHat, 2);
}

TEST(ShopTest, ThePaidUnlockFollowsTheMoneyFromTheStart) {
  MemoryPreferencesStore store;
  // Exactly the price, stored before the launch, so the button has to be right without any change
  // of money during the run.
  store.SetFloat("Money", 150);
  GameHarness h({}, &store);
  h.BootToFirstLevel();
  EXPECT_TRUE(ButtonNamed(h, "UnlockRandomNormal").interactable) << "no money change needed";
}

TEST(ShopTest, TheAdUnlockNeedsTheReward) {
  GameHarness::Options o;
  o.adsFill = false;
  GameHarness h(o);
  h.BootToFirstLevel();
  h.Click("shopButton");
  h.Frames(40);
  h.Click("UnlockRandomAd");
  h.Seconds(1);
  EXPECT_EQ(Shop().GetLockedItems().size(), Shop().Items.size()) << "no ad, no hat";
}

void WinOnce(GameHarness& h) {
  h.Tap(0.5f, 0.5f);
  h.Game().EndGame(false);
  // Just past the 2 s delay of the win screen, so the offer's own 2 s have barely begun when this
  // returns.
  h.Seconds(2.05);
}

TEST(ChestTest, TheOfferShowsItsDeclineButtonAfterTwoSeconds) {
  GameHarness h;
  h.BootToFirstLevel();
  WinOnce(h);
  ASSERT_TRUE(h.IsShown("ChestUI"));
  EXPECT_TRUE(h.IsShown("lockedChest"));
  EXPECT_FALSE(h.IsShown("unlockedChest"));
  EXPECT_TRUE(h.IsShown("unlockChestButton"));
  // About 1.95 s into the offer, counting the 0.05 s left over from the win, so the button is
  // still hidden. The next 0.2 s carry it past 2 s.
  h.Seconds(1.9);
  EXPECT_FALSE(h.IsShown("noThanksButton"));
  h.Seconds(0.2);
  EXPECT_TRUE(h.IsShown("noThanksButton"));
  h.Click("noThanksButton");
  EXPECT_FALSE(h.IsShown("ChestUI"));
  // Declining gives no hat.
  EXPECT_EQ(Shop().GetLockedItems().size(), Shop().Items.size());
}

TEST(ChestTest, ARewardedAdOpensTheChestAndShowsTheHatWon) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Seconds(0.5);  // the ads have loaded
  WinOnce(h);
  h.Click("unlockChestButton");
  h.Seconds(1);
  ASSERT_EQ(Shop().GetLockedItems().size(), Shop().Items.size() - 1);
  EXPECT_TRUE(h.IsShown("unlockedChest"));
  EXPECT_FALSE(h.IsShown("lockedChest"));
  EXPECT_FALSE(h.IsShown("unlockChestButton"));
  EXPECT_TRUE(h.IsShown("chestContinueButton"));
  int id = std::stoi(h.prefs.GetString("ShopHats"));
  // The chest must show the very hat that was saved, by picture and by name.
  EXPECT_EQ(h.Find("chestItem")->Get<Image>()->sprite,
            Shop().Items[static_cast<size_t>(id)].UnlockedIcon);
  EXPECT_EQ(h.Find("chestItemName")->Get<Label>()->text,
            Shop().Items[static_cast<size_t>(id)].Name + "!");
  EXPECT_TRUE(h.IsShown("chestItemName"));
  // One way on is called Continue: the win screen's, not the chest's own.
  int continues = 0;
  for (Graphic* g : h.engine.UI().DrawList())
    if (auto* label = g->Object().Get<Label>(); label && label->text == "Continue") ++continues;
  EXPECT_EQ(continues, 1);
  // Well past the moment at which an unopened chest would show its decline button.
  h.Seconds(3);
  EXPECT_FALSE(h.IsShown("noThanksButton")) << "an opened chest is not declined";
  h.Click("chestContinueButton");
  EXPECT_FALSE(h.IsShown("ChestUI"));
}

// Whichever way the player leaves the win screen, the offer goes with it: its card must not
// stay over the next level, swallowing taps and covering the shop's close button.
TEST(ChestTest, LeavingTheWinScreenClosesTheOffer) {
  struct Way {
    const char* name;
    bool adsFill;
    const char* button;
    // Seconds from the offer to the click. The continue button needs about 3 s to grow in; 0.5 s
    // lies inside the offer's first 2 s, while the decline button is still to come.
    double after;
  };
  for (Way way : {Way{"continue", true, "continueButton", 3.1},
                  Way{"Get x in the offer's first 2 s", true, "getXMoney", 0.5},
                  Way{"Get x with no ad to show", false, "getXMoney", 0.5}}) {
    SCOPED_TRACE(way.name);
    GameHarness::Options o;
    o.adsFill = way.adsFill;
    GameHarness h(o);
    h.BootToFirstLevel();
    h.Seconds(0.5);  // the ads have loaded
    WinOnce(h);
    ASSERT_TRUE(h.IsShown("ChestUI"));
    h.Seconds(way.after);
    h.Click(way.button);
    // Waits for what is on screen and not for a trace record, since the three ways differ in
    // whether an ad comes in between.
    ASSERT_TRUE(h.RunUntil([&] {
      return h.IsShown("StartMenu") && !h.IsShown("WinScreen") && !h.IsShown("AdOverlay");
    }));
    h.Frames(2);
    EXPECT_FALSE(h.IsShown("ChestUI"));

    h.Click("shopButton");
    h.Frames(40);
    h.Click("xCloseButton");
    EXPECT_FALSE(Shop().ShopOpen) << "the shop's close button is in reach";
    h.Tap(0.5f, 0.5f);
    EXPECT_TRUE(h.Game().IsCurrentGameStarted) << "the next challenge starts";
  }
}

TEST(ChestTest, EveryOfferStartsFromTheClosedChest) {
  GameHarness h;
  h.BootToFirstLevel();
  h.Seconds(0.5);
  WinOnce(h);
  h.Click("unlockChestButton");
  ASSERT_TRUE(h.RunUntil([&] { return !h.IsShown("AdOverlay"); }));
  h.Seconds(1);
  ASSERT_TRUE(h.IsShown("chestContinueButton"));
  // A second offer over the opened one (the panel was never closed).
  auto& chest = *GameManager::Instance->Object().Get<ChestController>();
  // The panel still shows the opened chest with its item, so the new offer has to put every part
  // back itself.
  ASSERT_TRUE(chest.TryShowChest());
  h.Frames(1);
  EXPECT_TRUE(h.IsShown("lockedChest"));
  EXPECT_FALSE(h.IsShown("unlockedChest"));
  EXPECT_TRUE(h.IsShown("unlockChestButton"));
  EXPECT_FALSE(h.IsShown("chestContinueButton"));
  EXPECT_FALSE(h.IsShown("noThanksButton"));
  // The 2 s wait for the decline button starts over with the second offer.
  h.Seconds(2.1);
  EXPECT_TRUE(h.IsShown("noThanksButton"));
}

TEST(ChestTest, NoOfferOnceEveryHatIsUnlocked) {
  GameHarness h;
  h.BootToFirstLevel();
  // Each call unlocks one more hat and gives null once none is left, which ends the loop.
  while (Shop().UnlockRandom()) {
  }
  auto& chest = *GameManager::Instance->Object().Get<ChestController>();
  EXPECT_FALSE(chest.TryShowChest());
  WinOnce(h);
  EXPECT_TRUE(h.IsShown("WinScreen"));
  EXPECT_FALSE(h.IsShown("ChestUI"));
}

}  // namespace
}  // namespace bf
