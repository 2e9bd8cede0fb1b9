#pragma once

#include <functional>

namespace bf {

// The social SDK: started once, told of app activation, and able to cover the game with its
// own screens.
class SocialSdk {
 public:
  virtual ~SocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  // `onComplete` comes once, on the main thread, whether or not the start succeeded (ask
  // IsInitialized). `onShowHide` is told whenever the SDK uncovers (true) or covers (false)
  // the game.
  virtual void Initialize(std::function<void()> onComplete,
                          std::function<void(bool shown)> onShowHide) = 0;
  virtual void ActivateApp() = 0;
  // Its own screens cover the game now (between a cover and the uncover told to onShowHide).
  virtual bool HidesTheGame() const = 0;
};

}  // namespace bf
