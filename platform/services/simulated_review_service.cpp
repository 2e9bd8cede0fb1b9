/*
 * Plays the store's review flow in two delayed steps on the shared scheduler. Each client call
 * hands back a pending operation at once, and a scheduled callback later traces the step and
 * completes it. The error setting and the id counter live in the service, so its clients share
 * them and must not outlive it.
 */
#include "platform/services/simulated_review_service.h"

#include "platform/core/engine.h"
#include "platform/services/service_scheduler.h"

namespace bf {

namespace {
constexpr double kStepSeconds = 0.2;
}  // namespace

class SimulatedReviewService::Client : public ReviewClient {
 public:
  explicit Client(SimulatedReviewService& service) : service_(service) {}

  ReviewInfoRequest RequestReviewFlow() override {
    ReviewInfoRequest request;
    // The outcome is the one set when the request was made.
    int error = service_.requestError_;
    // Ids run 1, 2, 3 across all clients, and a request that is going to fail uses one up too.
    ReviewInfo info{++service_.lastInfoId_};
    Engine& engine = service_.engine_;
    // Captures the engine and copies instead of the client, so the answer still comes when the
    // client is destroyed first.
    service_.scheduler_.After(kStepSeconds, [&engine, request, error, info]() mutable {
      engine.Trace(TraceRecord("review")
                       .Add("step", "request")
                       .Add("result", error == kReviewNoError ? "ok" : "error"));
      if (error == kReviewNoError)
        request.CompleteWith(info);
      else
        request.Complete(error);
    });
    return request;
  }

  AsyncOperation LaunchReviewFlow(const ReviewInfo& /*info*/) override {
    AsyncOperation launch;
    Engine& engine = service_.engine_;
    service_.scheduler_.After(kStepSeconds, [&engine, launch]() mutable {
      engine.Trace(TraceRecord("review").Add("step", "launch").Add("result", "ok"));
      launch.Complete();
    });
    return launch;
  }

 private:
  SimulatedReviewService& service_;
};

SimulatedReviewService::SimulatedReviewService(Engine& engine, ServiceScheduler& scheduler)
    : engine_(engine), scheduler_(scheduler) {}

std::unique_ptr<ReviewClient> SimulatedReviewService::CreateClient() {
  return std::make_unique<Client>(*this);
}

}  // namespace bf
