/*
 * Runs the simulated review and web services on a real engine and counts the frames until they
 * answer. Routines started on a host behaviour wait on a request with co_await, then write what
 * they saw into variables of the test, which steps the engine and compares. At 60 frames a second
 * a review step takes 12 frames and a web request 6. Other tests hold requests directly, to check
 * that answers do not get mixed up and that a stopped game clock does not hold them back.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/review_service.h"
#include "platform/services/web_client.h"
#include "tests/platform/services/services_fixture.h"

namespace bf {
namespace {

using Strings = std::vector<std::string>;

// Runs the game's own way of waiting on a service: a timed routine on a behaviour.
class Host : public Behaviour {
  BF_COMPONENT(Host, Behaviour)
};

class Waiting : public test::ServicesTest {
 protected:
  Waiting() : host(engine.CreateObject("host").Add<Host>()) {
    engine.FlushCreates();
    // The fixture's first frame has a time step of zero. Using it up here makes each frame a test
    // counts worth a full 1/60 s.
    Frames(1);
  }
  Strings ReviewRecords() const {
    Strings out;
    for (const TraceRecord& r : Records("review"))
      out.push_back(test::FieldText(r, "step") + " " + test::FieldText(r, "result"));
    return out;
  }
  Host& host;
};

// The review flow as the game asks for it: request, then launch with the info unless the
// request failed.
Routine AskForReview(ReviewService& service, std::vector<std::string>& steps, int64_t& endedAt,
                     const Clock& clock) {
  // The client and the request are locals of the coroutine, so they stay alive while it is
  // suspended.
  std::unique_ptr<ReviewClient> client = service.CreateClient();
  ReviewInfoRequest request = client->RequestReviewFlow();
  co_await request;
  steps.push_back("request error " + std::to_string(request.Error()));
  // After an error the routine ends here, so endedAt keeps the caller's -1 and no launch is
  // recorded.
  if (request.Error() != kReviewNoError) co_return;
  std::optional<ReviewInfo> info = request.Info();
  steps.push_back(info ? "has info" : "no info");
  co_await client->LaunchReviewFlow(*info);
  steps.push_back("launched");
  endedAt = clock.FrameCount();
}

TEST_F(Waiting, AReviewRequestsThenLaunchesTwoTenthsOfASecondEach) {
  Strings steps;
  int64_t endedAt = -1;
  int64_t startedAt = Frame();
  host.StartRoutine(AskForReview(services.Review(), steps, endedAt, engine.GetClock()));
  // Eleven frames are 0.183 s, just short of 0.2 s; the twelfth reaches it.
  Frames(11);
  EXPECT_TRUE(steps.empty());
  Frames(1);
  EXPECT_EQ(steps, (Strings{"request error 0", "has info"}));
  Frames(11);
  EXPECT_EQ(steps.size(), 2u);
  Frames(1);
  EXPECT_EQ(steps, (Strings{"request error 0", "has info", "launched"}));
  // 12 + 12 frames: the launch is asked for in the frame that resumed the request, so no frame is
  // lost between them.
  EXPECT_EQ(endedAt, startedAt + 24);
  EXPECT_EQ(ReviewRecords(), (Strings{"request ok", "launch ok"}));
}

TEST_F(Waiting, AFailingReviewRequestEndsWithItsCodeAndNoLaunch) {
  services.SetReviewRequestError(3);
  Strings steps;
  int64_t endedAt = -1;
  host.StartRoutine(AskForReview(services.Review(), steps, endedAt, engine.GetClock()));
  // Far more than the 24 frames of a full flow, so a launch after the error would show up in the
  // records.
  Frames(60);
  EXPECT_EQ(steps, (Strings{"request error 3"}));
  EXPECT_EQ(ReviewRecords(), (Strings{"request error"}));
}

// The references point at locals of the test, so the caller must run enough frames for the routine
// to finish before they go out of scope.
Routine Probe(WebClient& web, std::string& error, int64_t& doneAt, const Clock& clock) {
  WebRequest request = web.Get("http://127.0.0.1/probe");
  co_await request;
  error = request.ErrorText();
  doneAt = clock.FrameCount();
}

TEST_F(Waiting, ASimulatedGetAnswersATenthOfASecondLaterByTheNetworkState) {
  struct Case {
    bool online;
    const char* error;
  };
  for (Case c : {Case{true, ""}, Case{false, "Cannot resolve destination host"}}) {
    SCOPED_TRACE(c.online ? "online" : "offline");
    services.SetOnline(c.online);
    // Differs from both expected texts, so an empty error proves that an answer came.
    std::string error = "unset";
    int64_t doneAt = -1;
    int64_t askedAt = Frame();
    host.StartRoutine(Probe(services.Web(), error, doneAt, engine.GetClock()));
    Frames(10);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(doneAt, askedAt + 6) << "answered at 0.1 s and resumed in that frame";
  }
}

TEST_F(Waiting, EachSimulatedGetKeepsItsOwnAnswerWhateverTheClientMakesAgain) {
  services.SetOnline(false);
  WebRequest kept = services.Web().Get("http://127.0.0.1/probe");
  Frames(10);
  ASSERT_TRUE(kept.IsDone());
  {
    // Let go of before its answer, which still comes.
    WebRequest dropped = services.Web().Get("http://127.0.0.1/probe");
  }
  // The dropped request is now 3 frames old and due in 3 more, while the next one is due in 6.
  // Four frames on, only the dropped one's time has passed.
  Frames(3);
  services.SetOnline(true);
  WebRequest next = services.Web().Get("http://127.0.0.1/probe");
  EXPECT_EQ(kept.ErrorText(), "Cannot resolve destination host") << "an answer held stays";
  Frames(4);
  EXPECT_FALSE(next.IsDone()) << "the dropped request's answer is not this one's";
  Frames(3);
  EXPECT_TRUE(next.IsDone());
  EXPECT_EQ(next.ErrorText(), "");
  EXPECT_EQ(kept.ErrorText(), "Cannot resolve destination host");
}

TEST_F(Waiting, TheSimulatedServicesRunOnUnscaledTime) {
  // Game time stands still from here, while the 60 frames below still add up to one second of
  // unscaled time.
  engine.GetClock().SetTimeScale(0);
  WebRequest request = services.Web().Get("http://127.0.0.1/probe");
  services.Ads().Load(AdFormat::Rewarded, "00000000000000b2");
  Frames(60);
  EXPECT_TRUE(request.IsDone());
  EXPECT_TRUE(services.Ads().IsReady(AdFormat::Rewarded, "00000000000000b2"));
}

}  // namespace
}  // namespace bf
