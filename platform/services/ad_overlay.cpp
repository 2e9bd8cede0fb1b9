/*
 * Builds and drives the screen that covers the game during a simulated ad. Show builds the objects
 * when there are none, sets the texts, activates the root and covers the input; Hide undoes the
 * last two and keeps the objects for the next show. Clicks only run the two callbacks given at
 * construction: a click on the close button does not hide the overlay by itself, the owner has to
 * call Hide.
 */
#include "platform/services/ad_overlay.h"

#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_marker.h"
#include "platform/ui/ui_rect.h"

namespace bf {

namespace {
// Makes a child of `parent` with its centre at `at`, in the parent's coordinates. Negative y is
// towards the top of the screen.
SceneObject& Element(Engine& engine, const char* name, SceneObject& parent, Vec2 at, Vec2 size) {
  SceneObject& o = engine.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition({at.x, at.y, 0});
  o.Add<UIRect>(size);
  return o;
}
}  // namespace

AdOverlay::AdOverlay(Engine& engine, std::function<void()> onTap, std::function<void()> onClose)
    : engine_(engine), onTap_(std::move(onTap)), onClose_(std::move(onClose)) {}

AdOverlay::~AdOverlay() {
  // The listeners call back into this object, which may go before the engine does.
  if (background_) background_->onClick.Clear();
  if (close_) close_->onClick.Clear();
  if (root_) engine_.Destroy(*root_);
}

void AdOverlay::Build() {
  SceneObject& root = engine_.CreateObject("AdOverlay", nullptr, false);
  root.Add<Canvas>(sort_order::kAdOverlay);
  root.Add<ScreenMarker>();
  engine_.MarkPersistent(root);

  SceneObject& background =
      Element(engine_, "adBackground", root, {0, 0}, {kScreenWidth, kScreenHeight});
  background.Add<Image>(Color{0.04f, 0.04f, 0.06f, 0.94f});
  Button& tap = background.Add<Button>();
  tap.onClick.Subscribe([this] { onTap_(); });

  SceneObject& title = Element(engine_, "adTitleLabel", root, {0, -160}, {900, 120});
  title_ = Ref<Label>(title.Add<Label>("", 80.0f));
  title_->color = Color{1, 1, 1, 1};
  SceneObject& countdown = Element(engine_, "adCountdownLabel", root, {0, 0}, {900, 100});
  countdown_ = Ref<Label>(countdown.Add<Label>("", 56.0f));
  countdown_->color = Color{0.8f, 0.8f, 0.8f, 1};

  // Top right, where players look for it.
  SceneObject& close =
      Element(engine_, "adCloseButton", root,
              {kScreenWidth * 0.5f - 110, -kScreenHeight * 0.5f + 110}, {140, 140});
  // On a screen 1080 wide the centre is at x = 540 - 110 = 430 and the right edge at 430 + 70 =
  // 500, which leaves a margin of 40. The corner radius of 70 is half the side, so the square is
  // drawn as a circle.
  Image& closeImage = close.Add<Image>(Color{0.85f, 0.85f, 0.85f, 1});
  closeImage.cornerRadius = 70;
  Button& closeButton = close.Add<Button>();
  closeButton.onClick.Subscribe([this] { onClose_(); });
  SceneObject& cross = Element(engine_, "adCloseLabel", close, {0, 0}, {140, 140});
  cross.Add<Label>("X", 72.0f).color = Color{0.1f, 0.1f, 0.1f, 1};

  root_ = Ref<SceneObject>(root);
  background_ = Ref<Button>(tap);
  close_ = Ref<Button>(closeButton);
}

void AdOverlay::Show(std::string_view title, int secondsLeft) {
  if (!root_) Build();
  title_->text = title;
  // Forgets the last number so that the call below writes the text. Otherwise a newly built, still
  // blank label would stay blank when the count equals the last one shown.
  secondsLeft_ = -1;
  SetSecondsLeft(secondsLeft);
  root_->SetActive(true);
  engine_.Input().SetCovered(Cover::Ad, true);
}

// Without a label, as before the first show, the number is not remembered either.
void AdOverlay::SetSecondsLeft(int secondsLeft) {
  // Only a new number makes a new text, so a steady countdown frame allocates nothing.
  if (secondsLeft == secondsLeft_ || !countdown_) return;
  secondsLeft_ = secondsLeft;
  countdown_->text = "Ad closes in " + std::to_string(secondsLeft);
}

void AdOverlay::Hide() {
  if (root_) root_->SetActive(false);
  // Done even when nothing was ever built, so Hide may be called at any time.
  engine_.Input().SetCovered(Cover::Ad, false);
}

}  // namespace bf
