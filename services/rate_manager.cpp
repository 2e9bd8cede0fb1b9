/*
 * Fetches review info and launches the review flow with it, in one coroutine that suspends at each
 * of the two requests.
 */
#include "services/rate_manager.h"

#include "platform/services/service_hub.h"

namespace bf {

void RateManager::RequestReviewPopup() {
  StartRoutine(RequestReview());
}

Routine RateManager::RequestReview() {
  std::shared_ptr<ReviewClient> client = GetEngine().Services().Review().CreateClient();
  _reviewManager = client;
  ReviewInfoRequest request = client->RequestReviewFlow();
  co_await request;
  // An error or missing info ends the routine quietly, leaving _playReviewInfo as it was.
  if (request.Error() != kReviewNoError || !request.Info()) co_return;
  _playReviewInfo = request.Info();
  AsyncOperation launch = client->LaunchReviewFlow(*_playReviewInfo);
  co_await launch;
  _playReviewInfo.reset();
}

}  // namespace bf
