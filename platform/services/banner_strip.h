#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/services/ad_service.h"

namespace bf {

class Button;
class Engine;
class Image;
class SceneObject;

// The height, in canvas units, of the banner at the bottom of the screen.
inline constexpr float kBannerHeight = 150;

// The simulated banner: a persistent 1080 x 150 strip "BannerAd" labelled "Banner ad", on its
// own canvas above the game's screens and below the full-screen ad. A tap on it is a click on
// the banner. Built when it is first shown.
class BannerStrip {
 public:
  BannerStrip(Engine& engine, std::function<void()> onTap);
  ~BannerStrip();
  BannerStrip(const BannerStrip&) = delete;
  BannerStrip& operator=(const BannerStrip&) = delete;

  void Show(AdViewPosition position, Color background);
  void SetBackground(Color background);

 private:
  void Build();

  Engine& engine_;
  std::function<void()> onTap_;
  Ref<SceneObject> canvas_;
  Ref<SceneObject> strip_;
  Ref<Image> image_;
  Ref<Button> button_;
};

}  // namespace bf
