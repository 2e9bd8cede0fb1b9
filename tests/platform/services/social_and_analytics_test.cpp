/*
 * Checks the simulated social and analytics services by frame count, callback lists, trace records
 * and log lines. Social start-up reports back after half a second whether or not it worked, and
 * later tells the game when it is covered or shown again. Analytics writes events to the trace and
 * hands out remote values, with subscribers told after each delivery. A scheduled delivery depends
 * on Initialize having been called, because its one-second wait is counted from there.
 */
#include <string>
#include <vector>

#include "tests/platform/services/services_fixture.h"

namespace bf {
namespace {

using Strings = std::vector<std::string>;

class Social : public test::ServicesTest {
 protected:
  // After this first frame the frame count is 0, so a start made now and due in 0.5 s completes in
  // frame 30.
  Social() { Frames(1); }
  // Left for each test to call, so that a failure or a covered game can be set up before the
  // service starts.
  void Start() {
    services.Social().Initialize([this] { completedAt.push_back(Frame()); },
                                 [this](bool shown) { shownStates.push_back(shown); });
  }
  std::vector<int64_t> completedAt;
  std::vector<bool> shownStates;
};

TEST_F(Social, ReportsItsStartHalfASecondLaterOnce) {
  Start();
  Frames(29);
  EXPECT_TRUE(completedAt.empty());
  EXPECT_FALSE(services.Social().IsInitialized());
  // Runs well past the due frame, so a second completion call would add another entry to the list.
  Frames(60);
  EXPECT_EQ(completedAt, (std::vector<int64_t>{30}));
  EXPECT_TRUE(services.Social().IsInitialized());
}

TEST_F(Social, WhenFailingItStillReportsButStaysUninitialised) {
  services.SetSocialOk(false);
  Start();
  Frames(30);
  // The completion only says that start-up has ended. Whether it worked has to be asked with
  // IsInitialized.
  EXPECT_EQ(completedAt, (std::vector<int64_t>{30}));
  EXPECT_FALSE(services.Social().IsInitialized());
}

TEST_F(Social, CoveringTheGameTellsTheShowHideCallback) {
  services.SetSocialHidden(true);  // before the game asked: nobody to tell
  Start();
  Frames(30);
  // The callback takes "shown", the opposite of "hidden", so true here arrives as false. It is
  // told although the same state was already set before the start.
  services.SetSocialHidden(true);
  services.SetSocialHidden(false);
  EXPECT_EQ(shownStates, (std::vector<bool>{false, true}));
}

class Analytics : public test::ServicesTest {
 protected:
  // The first subscriber reads a value inside its callback, so its entry shows that the new
  // configuration is in place before anyone is told. A missing key would read as the default
  // "false".
  Analytics() {
    services.Analytics().RemoteConfigUpdated().Subscribe(
        [this] { told.push_back("first " + services.Analytics().RemoteValue("Revive", "false")); });
    services.Analytics().RemoteConfigUpdated().Subscribe([this] { told.push_back("second"); });
    Frames(1);
  }
  Strings told;
};

TEST_F(Analytics, EventsGoToTheTraceInTheirShape) {
  services.Analytics().Initialize();
  services.Analytics().ProgressionEvent(ProgressionStatus::Start, "Challenge 3");
  services.Analytics().ProgressionEvent(ProgressionStatus::Fail, "Challenge 3");
  services.Analytics().ProgressionEvent(ProgressionStatus::Complete, "Challenge 4");
  services.Analytics().DesignEvent("Entered_Playground");
  Strings shapes;
  // Joining the fields in record order makes an extra, missing or reordered field fail the
  // comparison.
  for (const TraceRecord& r : Records("analytics")) {
    std::string shape = r.ev;
    for (const auto& [key, value] : r.fields)
      shape += " " + key + "=" + test::FieldText(r, key);
    shapes.push_back(shape);
  }
  EXPECT_EQ(shapes, (Strings{"analytics kind=progression status=start level=Challenge 3",
                             "analytics kind=progression status=fail level=Challenge 3",
                             "analytics kind=progression status=complete level=Challenge 4",
                             "analytics kind=design name=Entered_Playground"}));
  EXPECT_TRUE(logs.empty());
}

TEST_F(Analytics, AnEventBeforeInitialisationIsLogged) {
  services.Analytics().DesignEvent("Entered_Playground");
  EXPECT_EQ(logs, (Strings{"Analytics event sent before the service was initialised"}));
}

TEST_F(Analytics, ADeliveryReplacesTheConfigurationAndTellsSubscribersInOrder) {
  EXPECT_FALSE(services.Analytics().IsRemoteConfigReady());
  EXPECT_EQ(services.Analytics().RemoteValue("Revive", "false"), "false");
  services.DeliverRemoteConfig({{"Revive", "TRUE"}, {"ShowAdsAfter", "3"}});
  EXPECT_TRUE(services.Analytics().IsRemoteConfigReady());
  EXPECT_EQ(told, (Strings{"first TRUE", "second"}));
  EXPECT_EQ(services.Analytics().RemoteValue("ShowAdsAfter", "0"), "3");

  services.DeliverRemoteConfig({{"ShowAdsAfter", "5"}});
  // The list keeps growing across deliveries. "first false" is the default, read because the
  // second delivery has no Revive.
  EXPECT_EQ(told, (Strings{"first TRUE", "second", "first false", "second"}))
      << "a key missing from the new delivery is gone";
  EXPECT_EQ(services.Analytics().RemoteValue("ShowAdsAfter", "0"), "5");
}

TEST_F(Analytics, AScheduledDeliveryComesOneSecondAfterInitialisation) {
  services.ScheduleRemoteConfig({{"Revive", "true"}});
  Frames(30);  // the scheduled delivery waits for the service to start
  int64_t initializedAt = Frame();
  services.Analytics().Initialize();
  // One frame short of a second after Initialize. The 30 frames waited earlier do not count
  // towards it.
  Frames(59);
  EXPECT_FALSE(services.Analytics().IsRemoteConfigReady());
  Frames(1);
  EXPECT_EQ(told, (Strings{"first true", "second"}));
  EXPECT_EQ(Frame(), initializedAt + 60);

  // Once that second has passed, a scheduled delivery comes at the next dispatch.
  services.ScheduleRemoteConfig({{"Revive", "false"}});
  Frames(1);
  // Two entries from each of the two deliveries.
  EXPECT_EQ(told.size(), 4u);
}

TEST_F(Analytics, ListeningToAdRevenueIsRecorded) {
  services.Analytics().ListenToAdRevenue();
  EXPECT_EQ(logs, (Strings{"Analytics service listens to ad revenue"}));
}

}  // namespace
}  // namespace bf
