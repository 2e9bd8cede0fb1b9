/*
 * Tests of links, notifications, haptics and the service scheduler. The device calls are checked
 * by the trace records they leave, which Shapes turns into one string each, and by the log lines
 * for refused or failed links. The scheduler is tested on its own, with times passed in by hand
 * instead of frames being run.
 */
#include <string>
#include <vector>

#include "platform/services/service_scheduler.h"
#include "platform/services/system_link_opener.h"
#include "tests/platform/services/services_fixture.h"

namespace bf {
namespace {

using Strings = std::vector<std::string>;

class Device : public test::ServicesTest {
 protected:
  Device() { Frames(1); }
  // Every record as "ev key=value ...".
  Strings Shapes(std::string_view ev) const {
    Strings out;
    // Fields keep the record's own order, so the expected strings fix that order as well.
    for (const TraceRecord& r : Records(ev)) {
      std::string shape = r.ev;
      for (const auto& [key, value] : r.fields)
        shape += " " + key + "=" + test::FieldText(r, key);
      out.push_back(shape);
    }
    return out;
  }
};

TEST_F(Device, HeadlessLinksAreOnlyTraced) {
  EXPECT_TRUE(services.Links().Open("https://127.0.0.1/game"));
  EXPECT_EQ(Shapes("url"), (Strings{"url url=https://127.0.0.1/game"}));
}

TEST_F(Device, TheSystemOpenerRefusesAnythingButHttpAndHttps) {
  // "true" stands in for the desktop opener: it starts, takes the link and does nothing.
  SystemLinkOpener opener(engine, "true");
  // The prefix has to match exactly: upper case, a leading blank and a single slash are refused
  // too.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x",
                           "HTTPS://127.0.0.1/", " https://127.0.0.1/", "", "http:/x"}) {
    SCOPED_TRACE(link);
    logs.clear();
    EXPECT_FALSE(opener.Open(link));
    EXPECT_EQ(logs,
              (Strings{"Refused to open a link that is not http or https: " + std::string(link)}));
  }
  EXPECT_TRUE(Records("url").empty());

  // The second link holds shell syntax, which must arrive in the trace unexpanded.
  EXPECT_TRUE(opener.Open("http://127.0.0.1/a"));
  EXPECT_TRUE(opener.Open("https://127.0.0.1/b?x=1&y=$(reboot)"));
  EXPECT_EQ(Shapes("url"),
            (Strings{"url url=http://127.0.0.1/a", "url url=https://127.0.0.1/b?x=1&y=$(reboot)"}));
}

TEST_F(Device, AMissingSystemOpenerIsLogged) {
  SystemLinkOpener opener(engine, "bf-no-such-link-opener");
  EXPECT_FALSE(opener.Open("https://127.0.0.1/"));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_TRUE(logs[0].starts_with("Could not start bf-no-such-link-opener to open a link: "))
      << logs[0];
  EXPECT_TRUE(Records("url").empty());
}

TEST_F(Device, NotificationsAndHapticsAreTracedInTheirShape) {
  services.Notifications().Initialize(false);
  services.Notifications().Send("Brackenfall", "We miss you! New challenges are waiting for you!",
                                1440, "", "", "");
  // Initialize(true) leaves a cancel_all record, while Initialize(false) above leaves none.
  services.Notifications().Initialize(true);
  EXPECT_EQ(Shapes("notification"),
            (Strings{"notification action=send title=Brackenfall text=We miss you! New challenges "
                     "are waiting for you! delay_minutes=1440",
                     "notification action=cancel_all"}));

  services.Haptics().Play(HapticEffect::Medium);
  services.Haptics().Play(HapticEffect::Selection);
  EXPECT_EQ(Shapes("haptic"), (Strings{"haptic name=medium", "haptic name=selection"}));
}

TEST_F(Device, TheSchedulerRunsInDueOrderAndNeverInsideTheCaller) {
  ServiceScheduler scheduler(engine.GetClock());
  Strings ran;
  // Added out of order: the due time decides, and of the two tasks at 0.1 the one added first runs
  // first.
  scheduler.After(0.3, [&] { ran.push_back("0.3"); });
  scheduler.After(0.1, [&] { ran.push_back("0.1 first"); });
  scheduler.After(0.1, [&] {
    ran.push_back("0.1 second");
    scheduler.After(0, [&] { ran.push_back("asked at 0.1, run at once"); });
  });
  scheduler.After(0, [&] { ran.push_back("0"); });
  EXPECT_TRUE(ran.empty());
  double now = engine.GetClock().UnscaledTime();
  // No frame runs here, so the time passed in decides what is due: 0.05 reaches the task at 0 but
  // not those at 0.1.
  scheduler.RunDue(now + 0.05);
  EXPECT_EQ(ran, (Strings{"0"}));
  // The task added during this run is due before 0.3, so it has to run in the same call and ahead
  // of that one.
  scheduler.RunDue(now + 1);
  EXPECT_EQ(ran, (Strings{"0", "0.1 first", "0.1 second", "asked at 0.1, run at once", "0.3"}));
}

}  // namespace
}  // namespace bf
