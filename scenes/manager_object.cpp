/*
 * Assembles one manager object that carries the game's long-lived components, with three canvases
 * parented to it. The components are added first; the builders then make the UI piece by piece and
 * store Refs to the widgets in the component they are given. They set up structure and starting
 * state, and wire just the playground and sound taps. Positions are offsets from the parent's
 * centre on a 1080 by 1920 canvas, with y growing downwards. The start menu must be built before
 * the sound button, the win screen and the lose screen.
 */
#include "scenes/manager_object.h"

#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/text_format.h"
#include "meta/chest_controller.h"
#include "meta/shop_ui_manager.h"
#include "platform/services/build_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_kit.h"
#include "services/ads_manager.h"
#include "services/rate_manager.h"
#include "services/sound_manager.h"
#include "services/taptics_manager.h"
#include "ui/reward_dial.h"
#include "ui/reward_multiplier_bar.h"
#include "ui/scene_fade.h"
#include "ui/ui_manager.h"

namespace bf {

namespace {

// The hats as the player calls them, in shop order.
constexpr const char* kHatTitles[] = {"Top hat",   "Cap",        "Crown",
                                      "Party hat", "Cowboy hat", "Beanie"};
// BuildShop reads both arrays with one index, so a hat added to only one of them stops the build
// here instead of giving a wrong title or a read past the end.
static_assert(std::size(kHatTitles) == std::size(kHatNames));

// Money and challenge number, always on top of the scene.
void BuildTopBar(Engine& e, SceneObject& canvas, UIManager& ui) {
  SceneObject& bar = kit::Group(e, canvas, "TopBar", {0, -880}, {1080, 140});
  kit::Panel(e, bar, "moneyBack", {330, 0}, {340, 96}, kit::kInk, false).cornerRadius = 48;
  kit::Panel(e, bar, "coinIcon", {205, 0}, {72, 72}, kit::kWhite, false, e.Textures().Get("coin"));
  ui.moneyUI = Ref<Label>(kit::Text(e, bar, "moneyUI", "0", {365, 0}, {220, 90}, 60, kit::kGold));
  ui.challengeUIText = Ref<Label>(
      kit::Text(e, bar, "challengeUIText", "Challenge 1", {-230, 0}, {520, 90}, 60, kit::kWhite));
}

// The start menu keeps the middle of the screen free: a tap there starts the challenge.
void BuildStartMenu(Engine& e, SceneObject& canvas, UIManager& ui) {
  SceneObject& menu = kit::Screen(e, canvas, "StartMenu", true);
  SceneObject& startText =
      kit::Group(e, menu, "startText", {0, UIManager::kStartTextY}, {960, 200});
  ui.startText = Ref<SceneObject>(startText);
  // Hidden on the splash: taps start nothing until the first level is there.
  Label& tapToStart =
      kit::Text(e, startText, "tapToStart", "Tap to start", {0, 0}, {900, 110}, 80, kit::kWhite);
  tapToStart.Object().SetActive(false);
  ui.tapToStartText = Ref<Label>(tapToStart);
  ui._instructionsText = Ref<Label>(
      kit::Text(e, startText, "instructionsText", "", {0, 100}, {960, 90}, 44, kit::kWhite));
  ui.shopButton = Ref<Button>(kit::MakeButton(e, menu, "shopButton", "Hats",
                                              kit::FromScreenCenter(parts::kShopButtonCenter),
                                              parts::kShopButtonSize, kit::kPink, 60));
  Button& playground = kit::MakeButton(e, menu, "playgroundButton", "Playground",
                                       kit::FromScreenCenter(parts::kPlaygroundButtonCenter),
                                       parts::kPlaygroundButtonSize, kit::kTeal, 56);
  playground.onClick.Subscribe([] {
    // The manager is looked up when the tap comes, not captured, so a tap while there is no game
    // manager does nothing.
    if (GameManager* gm = GameManager::Instance.Get()) gm->LoadPlayground();
  });
  // Makes the slots that the win and lose screens are later stored in by index; without this they
  // would write past the end of the vector.
  ui.Menus.resize(4);
  ui.Menus[UIManager::kStartMenu] = Ref<SceneObject>(menu);
}

// Sound on or off, under the money on the start menu.
void BuildSoundButton(Engine& e, SoundManager& sound) {
  // The menu comes from the field BuildManagerObject fills just before the call; with none set, no
  // button is made and the label stays unset.
  SceneObject* menu = sound._startMenu.Get();
  if (!menu) return;
  Button& button =
      kit::MakeButton(e, *menu, "soundButton", "Sound on", {370, -750}, {300, 100}, kit::kInk, 44);
  // The caption is reached as the button's first child, so this relies on MakeButton adding its
  // label before anything else.
  sound._soundLabel = Ref<Label>(button.Object().Child(0)->Get<Label>());
  // The tap handler holds a Ref and tests it, so it does nothing once the sound manager is gone.
  Ref<SoundManager> self(&sound);
  button.onClick.Subscribe([self] {
    if (self) self->ToggleSound();
  });
}

// Children made later cover the ones made before, so the dial is stacked as back plate, arcs,
// inner face, labels, needle, hub. Arcs made after the face, for instance, would show as wedges
// down to the pivot.
void BuildWinScreen(Engine& e, SceneObject& canvas, UIManager& ui) {
  SceneObject& win = kit::Screen(e, canvas, "WinScreen", false);
  kit::Panel(e, win, "winDim", {0, 0}, {1080, 1920}, kit::kDim);
  kit::Text(e, win, "winTitle", "Challenge complete!", {0, -760}, {1000, 130}, 88, kit::kGold);

  // The needle's dial: an arc for each multiplier the needle can pay, each labelled, round the
  // pivot at the bottom of the needle.
  SceneObject& dial = kit::Group(e, win, "RewardDial", {0, 60}, {800, 440});
  kit::Panel(e, dial, "dialBack", {0, 0}, {780, 420}, kit::kPanel, false);
  // The pivot lies 30 above the lower edge of the 420 high back plate (210 - 180). The needle's
  // tip reaches 180 - 340 = -160, which stays 50 inside the upper edge at -210.
  constexpr Vec2 kPivot{0, 180};
  constexpr float kRadius = 340;
  // In the order a sweep meets them: x2, x3, x5, x4.
  const Color zoneColors[] = {kit::kGrey, kit::kSky, kit::kGold, kit::kTeal};
  std::vector<Ref<Image>> zones;
  // The zones are full discs with nothing filled in yet; only colour and shape are settled here.
  // Zone i and label i belong together.
  for (size_t i = 0; i < std::size(zoneColors); ++i) {
    Image& zone = kit::Panel(e, dial, "dialZone " + std::to_string(i), kPivot,
                             {2 * kRadius, 2 * kRadius}, zoneColors[i], false);
    zone.cornerRadius = kRadius;
    zone.filled = true;
    zone.fillMethod = FillMethod::Radial360;
    zone.fillAmount = 0;
    zones.emplace_back(zone);
  }
  // The inner face leaves the arcs as a band along the rim, where the labels stand.
  Image& face = kit::Panel(e, dial, "dialFace", kPivot, {2 * kRadius - 150, 2 * kRadius - 150},
                           kit::kPanel, false);
  // The face has a radius of 340 - 75 = 265, so the visible band runs from 265 to 340; the label
  // radius of 302 is about its middle.
  face.cornerRadius = kRadius - 75;
  face.filled = true;
  face.fillMethod = FillMethod::Radial360;
  // A wedge of 100 degrees. The fill starts straight up and runs clockwise, so the turn by 50
  // moves its start to -50 and it ends at +50, even on both sides of upright.
  face.fillAmount = 100.0f / 360.0f;
  face.GetTransform().SetLocalEulerAngles({0, 0, 50});
  std::vector<Ref<Label>> labels;
  for (size_t i = 0; i < zones.size(); ++i)
    labels.emplace_back(
        kit::Text(e, dial, "dialLabel " + std::to_string(i), "", kPivot, {120, 60}, 46, kit::kInk));
  // This group sits on the pivot and the needle hangs off it, its centre half a length up, so
  // turning the group swings the needle round its lower end instead of its middle.
  SceneObject& needle = kit::Group(e, dial, "BarTest", kPivot, {10, 10});
  kit::Panel(e, needle, "needle", {0, -kRadius * 0.5f}, {18, kRadius}, kit::kWhite, false)
      .cornerRadius = 9;
  kit::Panel(e, dial, "needleHub", kPivot, {56, 56}, kit::kWhite, false).cornerRadius = 28;
  BarTest& bar = needle.Add<BarTest>();
  RewardDial& marks = dial.Add<RewardDial>();
  marks._bar = Ref<BarTest>(bar);
  marks._zones = zones;
  marks._labels = labels;
  marks.labelRadius = kRadius - 38;

  // The button has no caption of its own because two labels share its face: the multiplier above
  // the centre and the coins below it.
  Button& reward = kit::MakeButton(e, win, "getXMoney", "", {0, 420}, {620, 170}, kit::kTeal, 60);
  bar.getX = Ref<Label>(
      kit::Text(e, reward.Object(), "getXLabel", "Get x2", {0, -22}, {600, 80}, 64, kit::kWhite));
  bar.coins = Ref<Label>(
      kit::Text(e, reward.Object(), "coinsLabel", "100", {0, 44}, {600, 60}, 46, kit::kGold));
  ui.getXMoney = Ref<Button>(reward);
  ui.continueButton = Ref<Button>(
      kit::MakeButton(e, win, "continueButton", "Continue", {0, 640}, {440, 130}, kit::kGrey, 56));
  ui.Menus[UIManager::kWinScreen] = Ref<SceneObject>(win);
}

// Retry shows with the screen; the revive button starts hidden and has to be switched on
// separately.
void BuildLoseScreen(Engine& e, SceneObject& canvas, UIManager& ui) {
  SceneObject& lose = kit::Screen(e, canvas, "LoseScreen", false);
  kit::Panel(e, lose, "loseDim", {0, 0}, {1080, 1920}, kit::kDim);
  kit::Text(e, lose, "loseTitle", "Challenge failed", {0, -420}, {1000, 140}, 92, kit::kPink);
  ui.loseReasonText =
      Ref<Label>(kit::Text(e, lose, "loseReasonText", "", {0, -280}, {1000, 100}, 64, kit::kWhite));
  ui.recontinueButton = Ref<Button>(
      kit::MakeButton(e, lose, "recontinueButton", "Retry", {0, 160}, {480, 160}, kit::kPink, 64));
  Button& revive =
      kit::MakeButton(e, lose, "reviveButton", "Revive (ad)", {0, 380}, {480, 150}, kit::kTeal);
  revive.Object().SetActive(false);
  ui._reviveButton = Ref<Button>(revive);
  ui.Menus[UIManager::kLoseScreen] = Ref<SceneObject>(lose);
}

// The strip lets the pointer through, so the notice can lie over a screen without taking taps from
// the buttons under it.
void BuildNoConnectionNotice(Engine& e, SceneObject& canvas, UIManager& ui) {
  SceneObject& notice = kit::Screen(e, canvas, "NoConnectionUI", false);
  Image& strip = kit::Panel(e, notice, "noConnectionStrip", {0, -720}, {900, 120},
                            Color{0.8f, 0.1f, 0.15f, 0.95f}, false);
  kit::Text(e, strip.Object(), "noConnectionText", "No internet connection", {0, 0}, {880, 100}, 52,
            kit::kWhite);
  ui._noConnectionUI = Ref<SceneObject>(notice);
}

// Fills `shop.Items` in the order of kHatNames. The same index picks the title here and matches
// the hat objects parts::Character puts on the head, so reordering the hats means changing all
// three lists.
void BuildShop(Engine& e, SceneObject& canvas, ShopUIManager& shop) {
  SceneObject& panel = kit::Screen(e, canvas, "ShopUI", false);
  kit::Panel(e, panel, "shopDim", {0, 0}, {1080, 1920}, kit::kDim);
  Image& back = kit::Panel(e, panel, "shopPanel", {0, 0}, {960, 1300}, kit::kPanel);
  SceneObject& p = back.Object();
  kit::Text(e, p, "shopTitle", "Hats", {0, -560}, {600, 120}, 84, kit::kGold);
  shop.xCloseButton =
      Ref<Button>(kit::MakeButton(e, p, "xCloseButton", "X", {400, -560}, {110, 110}, kit::kPink));
  int index = 0;
  for (const char* hat : kHatNames) {
    // Three columns, filled row by row. Index 4 gives column 1, row 1, so x = -290 + 290 = 0 and y
    // = -260 + 330 = 70. Six hats fill two rows; a seventh would land at y = 400, on top of an
    // unlock button at 440.
    int col = index % 3, row = index / 3;
    Vec2 at{-290.0f + 290.0f * static_cast<float>(col), -260.0f + 330.0f * static_cast<float>(row)};
    std::string name = "Hat " + std::to_string(index);
    Button& button = kit::MakeButton(e, p, name, "?", at, {250, 280}, kit::kInk, 90);
    // A hat starts as a question mark that takes no taps, with its icon and worn tag hidden.
    button.interactable = false;
    // The worn hat's button says so on a gold tag along its lower edge.
    Image& worn =
        kit::Panel(e, button.Object(), "wornMark", {0, 118}, {170, 60}, kit::kGold, false);
    worn.cornerRadius = 30;
    kit::Text(e, worn.Object(), "wornText", "Worn", {0, 0}, {160, 56}, 40, kit::kInk);
    worn.Object().SetActive(false);
    Image& icon = kit::Panel(e, button.Object(), "icon", {0, 0}, {210, 210}, kit::kWhite, false,
                             e.Textures().Get(std::string("hat_") + hat));
    icon.Object().SetActive(false);
    Item item;
    item.ItemButton = Ref<Button>(button);
    item.ItemIcon = Ref<Image>(icon);
    item.UnlockedIcon = e.Textures().Get(std::string("hat_") + hat);
    item.Name = kHatTitles[index];
    item.WornMark = Ref<SceneObject>(worn.Object());
    shop.Items.push_back(item);
    ++index;
  }
  // The price in coins, as the money shows.
  Button& paid =
      kit::MakeButton(e, p, "UnlockRandomNormal", "", {-220, 440}, {400, 150}, kit::kTeal, 52);
  kit::Text(e, paid.Object(), "unlockText", "Unlock", {0, -26}, {380, 70}, 52, kit::kWhite);
  kit::Panel(e, paid.Object(), "priceCoin", {-52, 38}, {52, 52}, kit::kWhite, false,
             e.Textures().Get("coin"));
  kit::Text(e, paid.Object(), "priceText", FormatF0(shop.defaultUnlockPrice), {30, 38}, {120, 60},
            48, kit::kGold);
  shop.UnlockRandomNormal = Ref<Button>(paid);
  shop.UnlockRandomNormal->interactable = false;
  shop.UnlockRandomAd = Ref<Button>(kit::MakeButton(e, p, "UnlockRandomAd", "Unlock (ad)",
                                                    {220, 440}, {400, 150}, kit::kPink, 52));
  shop.ShopUI = Ref<SceneObject>(panel);
}

// The chest offer is a card in the upper part of the win screen, so the needle and the win
// screen's buttons stay in reach while it shows.
void BuildChest(Engine& e, SceneObject& canvas, ChestController& chest) {
  // The card spans y from -680 to -160 (-420 plus or minus 260), which fits between the win title,
  // ending at -695, and the dial's back plate, starting at -150.
  SceneObject& panel = kit::Screen(e, canvas, "ChestUI", false);
  Image& back = kit::Panel(e, panel, "chestPanel", {0, -420}, {920, 520}, kit::kPanel);
  SceneObject& p = back.Object();
  kit::Text(e, p, "chestTitle", "Reward chest", {0, -200}, {800, 90}, 64, kit::kGold);
  chest._lockedChest =
      Ref<SceneObject>(kit::Panel(e, p, "lockedChest", {-230, 40}, {300, 300}, kit::kWhite, false,
                                  e.Textures().Get("chest_locked"))
                           .Object());
  Image& open = kit::Panel(e, p, "unlockedChest", {-230, 40}, {300, 300}, kit::kWhite, false,
                           e.Textures().Get("chest_open"));
  // The item picture and name are children of the open chest, so this hides them with it.
  open.Object().SetActive(false);
  chest._unlockedChest = Ref<SceneObject>(open.Object());
  chest._unlockedChestItemImage = Ref<Image>(
      kit::Panel(e, open.Object(), "chestItem", {0, -40}, {170, 170}, kit::kWhite, false));
  chest._unlockedChestItemName = Ref<Label>(
      kit::Text(e, open.Object(), "chestItemName", "", {0, 185}, {400, 64}, 48, kit::kGold));
  chest._unlockChestButton = Ref<Button>(
      kit::MakeButton(e, p, "unlockChestButton", "Open (ad)", {200, -20}, {420, 130}, kit::kTeal));
  Button& noThanks =
      kit::MakeButton(e, p, "noThanksButton", "No thanks", {200, 150}, {340, 90}, kit::kGrey, 44);
  noThanks.Object().SetActive(false);
  chest._noThanksButton = Ref<Button>(noThanks);
  // Not "Continue": the win screen's Continue, which goes on to the next challenge, shows below.
  Button& go =
      kit::MakeButton(e, p, "chestContinueButton", "Collect", {200, -20}, {420, 130}, kit::kPink);
  // Collect has the same place and size as the open button, so one must be hidden whenever the
  // other shows.
  go.Object().SetActive(false);
  chest._continueButton = Ref<Button>(go);
  chest._chestUI = Ref<SceneObject>(panel);
}

}  // namespace

SceneObject& BuildManagerObject(Engine& e, const BuildSettings& settings) {
  SceneObject& manager = e.CreateObject("GameManager");
  // The order matters for OnCreate: the game manager fetches the others from this object.
  manager.Add<GameManager>().probeAddress = settings.probeAddress;
  UIManager& ui = manager.Add<UIManager>();
  AdsManager& ads = manager.Add<AdsManager>();
  ads.sdkKey = settings.adSdkKey;
  ads.interstitialUnitId = settings.interstitialUnitId;
  ads.rewardedUnitId = settings.rewardedUnitId;
  ads.bannerUnitId = settings.bannerUnitId;
  ads.mrecUnitId = settings.mrecUnitId;
  manager.Add<RateManager>();
  ChestController& chest = manager.Add<ChestController>();
  ShopUIManager& shop = manager.Add<ShopUIManager>();
  manager.Add<TapticsManager>();
  SoundManager& sound = manager.Add<SoundManager>();

  SceneObject& screens = kit::Canvas(e, "Screens", sort_order::kScreens);
  // Hanging the canvas under the manager ties its life to the manager's; left on its own it would
  // not share that persistence.
  screens.SetParent(&manager);
  BuildTopBar(e, screens, ui);
  BuildStartMenu(e, screens, ui);
  // Has to stand between the two calls around it: the menu must exist first, and BuildSoundButton
  // gives up without it.
  sound._startMenu = ui.Menus[UIManager::kStartMenu];
  BuildSoundButton(e, sound);
  BuildWinScreen(e, screens, ui);
  BuildLoseScreen(e, screens, ui);
  BuildNoConnectionNotice(e, screens, ui);

  // The shop and the chest get a canvas with its own sort order, since the chest card has to lie
  // over the win screen.
  SceneObject& popups = kit::Canvas(e, "Popups", sort_order::kPopups);
  popups.SetParent(&manager);
  BuildShop(e, popups, shop);
  BuildChest(e, popups, chest);

  SceneObject& fadeCanvas = kit::Canvas(e, "SceneFadeCanvas", sort_order::kSceneFade);
  fadeCanvas.SetParent(&manager);
  // The cover starts as opaque black over the whole canvas and lets the pointer through, so by
  // itself it doesn't block taps on what lies under it.
  manager.Add<SceneFade>()._cover = Ref<Image>(
      kit::Panel(e, fadeCanvas, "SceneFadeCover", {0, 0}, {1080, 1920}, Color{0, 0, 0, 1}, false));
  return manager;
}

}  // namespace bf
