#include "services/cross_promo_manager.h"

#include "platform/services/link_opener.h"
#include "platform/services/service_hub.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace bf {

void CrossPromoManager::LoadRandomGame() {
  Button* button = _currentPromo.Get();
  if (_games.empty() || !button) {
    Log("No game to promote");
    return;
  }
  int index = GetRandom().Range(0, static_cast<int>(_games.size()));
  const CrossPromoGame& game = _games[static_cast<size_t>(index)];
  if (SceneObject* first = button->Object().Child(0))
    if (auto* image = first->Get<Image>()) image->sprite = game.GameIcon;
  // The new press action replaces the old one: a press opens the game whose icon is shown.
  if (bound_) button->onClick.Unsubscribe(pressSubscription_);
  Engine* engine = &GetEngine();
  std::string link = game.GameLink;
  pressSubscription_ =
      button->onClick.Subscribe([engine, link] { engine->Services().Links().Open(link); });
  bound_ = true;
}

}  // namespace bf
