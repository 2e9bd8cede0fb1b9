#pragma once

#include <memory>
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/services/review_service.h"

namespace bf {

// Asks the app store's review service for its in-app review prompt after every win.
class RateManager : public Behaviour {
  BF_COMPONENT(RateManager, Behaviour)

  // Shared with the routine that made it, so a newer request never pulls it from under an
  // older one still waiting.
  std::shared_ptr<ReviewClient> _reviewManager;
  std::optional<ReviewInfo> _playReviewInfo;

  void RequestReviewPopup();
  // The review routine: request review info, then launch the flow with it.
  Routine RequestReview();
};

}  // namespace bf
