#pragma once

#include <cstdint>

#include "platform/services/review_service.h"

namespace bf {

class Engine;
class ServiceScheduler;

// The store's review flow: the request step answers 0.2 s after it is asked (with the error
// code set here, kReviewNoError by default), the launch step 0.2 s after it is asked. Both are
// traced as `review` {step, result} when they complete.
class SimulatedReviewService : public ReviewService {
 public:
  SimulatedReviewService(Engine& engine, ServiceScheduler& scheduler);

  void SetRequestError(int code) { requestError_ = code; }

  std::unique_ptr<ReviewClient> CreateClient() override;

 private:
  class Client;

  Engine& engine_;
  ServiceScheduler& scheduler_;
  int requestError_ = kReviewNoError;
  uint64_t lastInfoId_ = 0;
};

}  // namespace bf
