/*
 * Builds and places the strip that stands in for a banner ad. The first Show makes the canvas, the
 * strip with its button and the label; later ones only move and recolour the same strip. A tap
 * runs the callback given at construction.
 */
#include "platform/services/banner_strip.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"

namespace bf {

namespace {
// Above the pop-ups and tutorials, below the full-screen ad.
constexpr int kBannerSortOrder = 90;

// Left, centre and right give the same result, because the strip is as wide as the screen. With a
// screen height of 1920 the top centre is -(1920 - 150) / 2 = -885, so the strip spans -960 to
// -810; the bottom one is at +885.
float StripCentreY(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopLeft:
    case AdViewPosition::TopCenter:
    case AdViewPosition::TopRight:
      return -(kScreenHeight - kBannerHeight) * 0.5f;
    case AdViewPosition::CenterLeft:
    case AdViewPosition::Centered:
    case AdViewPosition::CenterRight:
      return 0;
    case AdViewPosition::BottomLeft:
    case AdViewPosition::BottomCenter:
    case AdViewPosition::BottomRight:
      break;
  }
  // The bottom positions leave the switch to end here, as does a value outside the enum.
  return (kScreenHeight - kBannerHeight) * 0.5f;
}
}  // namespace

BannerStrip::BannerStrip(Engine& engine, std::function<void()> onTap)
    : engine_(engine), onTap_(std::move(onTap)) {}

BannerStrip::~BannerStrip() {
  // The listener calls back into this object, which may go before the engine does.
  if (button_) button_->onClick.Clear();
  if (canvas_) engine_.Destroy(*canvas_);
}

void BannerStrip::Build() {
  SceneObject& canvas = engine_.CreateObject("BannerCanvas");
  canvas.Add<Canvas>(kBannerSortOrder);
  engine_.MarkPersistent(canvas);
  SceneObject& strip = engine_.CreateObject("BannerAd", &canvas);
  strip.Add<UIRect>(Vec2{kScreenWidth, kBannerHeight});
  image_ = Ref<Image>(strip.Add<Image>(Color{0, 0, 0, 1}));
  Button& button = strip.Add<Button>();
  button.onClick.Subscribe([this] { onTap_(); });
  SceneObject& label = engine_.CreateObject("bannerLabel", &strip);
  // The same size as the strip, so the text is laid out over the whole of it.
  label.Add<UIRect>(Vec2{kScreenWidth, kBannerHeight});
  label.Add<Label>("Banner ad", 48.0f).color = Color{1, 1, 1, 1};

  canvas_ = Ref<SceneObject>(canvas);
  strip_ = Ref<SceneObject>(strip);
  button_ = Ref<Button>(button);
}

void BannerStrip::Show(AdViewPosition position, Color background) {
  if (!canvas_) Build();
  strip_->GetTransform().SetLocalPosition({0, StripCentreY(position), 0});
  SetBackground(background);
}

// Before the first Show there is no image and the colour is dropped; Show brings its own.
void BannerStrip::SetBackground(Color background) {
  if (image_) image_->color = background;
}

}  // namespace bf
