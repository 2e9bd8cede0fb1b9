#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/texture.h"

namespace bf {

class Button;

struct CrossPromoGame {
  const Sprite* GameIcon = nullptr;
  std::string GameLink;
};

// A button that shows one randomly chosen other game and opens its store link.
class CrossPromoManager : public Behaviour {
  BF_COMPONENT(CrossPromoManager, Behaviour)

  Ref<Button> _currentPromo;
  std::vector<CrossPromoGame> _games;

  void OnFirstFrame() override { LoadRandomGame(); }
  void LoadRandomGame();

 private:
  size_t pressSubscription_ = 0;
  bool bound_ = false;
};

}  // namespace bf
