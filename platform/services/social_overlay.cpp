/*
 * Builds and toggles the screen that stands for the SDK's own. Show and Hide each change two
 * things together, the visible objects and the input's Social cover, and the objects are kept
 * between shows.
 */
#include "platform/services/social_overlay.h"

#include "platform/core/engine.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_marker.h"
#include "platform/ui/ui_rect.h"

namespace bf {

// The root is persistent, so it is destroyed here with its owner; without a first show there is
// nothing to destroy.
SocialOverlay::~SocialOverlay() {
  if (root_) engine_.Destroy(*root_);
}

// Runs from Show while root_ is empty; setting root_ at the end is what keeps later shows from
// building a second screen.
void SocialOverlay::Build() {
  SceneObject& root = engine_.CreateObject("SocialOverlay", nullptr, false);
  root.Add<Canvas>(sort_order::kAdOverlay);
  root.Add<ScreenMarker>();
  engine_.MarkPersistent(root);
  // The background is hit like any image, so no control of the game's gets a press under it.
  SceneObject& background = engine_.CreateObject("socialBackground", &root);
  background.Add<UIRect>(Vec2(kScreenWidth, kScreenHeight));
  background.Add<Image>(Color{0.08f, 0.1f, 0.16f, 0.94f});
  SceneObject& title = engine_.CreateObject("socialTitleLabel", &root);
  title.Add<UIRect>(Vec2(900, 120));
  title.Add<Label>("Signing in", 72.0f).color = Color{1, 1, 1, 1};
  root_ = Ref<SceneObject>(root);
}

void SocialOverlay::Show() {
  if (!root_) Build();
  root_->SetActive(true);
  engine_.Input().SetCovered(Cover::Social, true);
}

// The cover is lifted even when the screen was never built, so hiding before any show is harmless.
void SocialOverlay::Hide() {
  if (root_) root_->SetActive(false);
  engine_.Input().SetCovered(Cover::Social, false);
}

}  // namespace bf
