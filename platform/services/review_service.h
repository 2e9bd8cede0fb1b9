#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/routine.h"

namespace bf {

// The error code of a review operation that went well.
inline constexpr int kReviewNoError = 0;

// The token the store hands out for one review flow.
struct ReviewInfo {
  uint64_t id = 0;
};

// The request step: completes with an error code and, on success, the review info.
class ReviewInfoRequest : public AsyncOperation {
 public:
  ReviewInfoRequest() : info_(std::make_shared<std::optional<ReviewInfo>>()) {}
  std::optional<ReviewInfo> Info() const { return *info_; }
  void CompleteWith(ReviewInfo info) {
    *info_ = info;
    Complete(kReviewNoError);
  }

 private:
  std::shared_ptr<std::optional<ReviewInfo>> info_;
};

// One conversation with the store's in-app review flow.
class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual ReviewInfoRequest RequestReviewFlow() = 0;
  // Completes when the store is done with the prompt; whether it showed one is not told.
  virtual AsyncOperation LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::unique_ptr<ReviewClient> CreateClient() = 0;
};

}  // namespace bf
