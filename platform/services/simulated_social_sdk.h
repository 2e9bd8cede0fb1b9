#pragma once

#include "platform/services/social_overlay.h"
#include "platform/services/social_sdk.h"

namespace bf {

class Engine;
class ServiceScheduler;

// A social SDK that reports its start 0.5 s after it is asked. While failing it still reports,
// but stays uninitialised, as the real one does when its account is misconfigured.
class SimulatedSocialSdk : public SocialSdk {
 public:
  SimulatedSocialSdk(Engine& engine, ServiceScheduler& scheduler);

  void SetOk(bool ok) { ok_ = ok; }
  // The SDK covers (true) or uncovers the game with its own screens, which take every press
  // meanwhile; the game is told when it has asked to be.
  void SetHidden(bool hidden);

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> onComplete,
                  std::function<void(bool shown)> onShowHide) override;
  void ActivateApp() override;
  bool HidesTheGame() const override { return hidden_; }

 private:
  Engine& engine_;
  ServiceScheduler& scheduler_;
  SocialOverlay overlay_;
  std::function<void(bool)> onShowHide_;
  bool ok_ = true;
  bool initialized_ = false;
  bool hidden_ = false;
};

}  // namespace bf
