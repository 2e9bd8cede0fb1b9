/*
 * Turns notification calls into trace records and keeps no list of pending ones, so a cancel is
 * traced even when nothing was sent.
 */
#include "platform/services/simulated_notifications.h"

#include "platform/core/engine.h"

namespace bf {

void SimulatedNotifications::Initialize(bool cancelPending) {
  if (cancelPending) engine_.Trace(TraceRecord("notification").Add("action", "cancel_all"));
}

// The icons and custom data are left out of the record; a delay of 90 minutes is traced as 90.
void SimulatedNotifications::Send(std::string_view title, std::string_view text, int delayMinutes,
                                  std::string_view /*smallIcon*/, std::string_view /*largeIcon*/,
                                  std::string_view /*customData*/) {
  engine_.Trace(TraceRecord("notification")
                    .Add("action", "send")
                    .Add("title", title)
                    .Add("text", text)
                    .Add("delay_minutes", delayMinutes));
}

}  // namespace bf
