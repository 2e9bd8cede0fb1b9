/*
 * Traces button clicks as they happen, and screens by comparing the markers found at each check
 * with a remembered list.
 */
#include "platform/runner/ui_trace.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_marker.h"
#include "platform/ui/ui_system.h"

namespace bf {

UITrace::UITrace(Engine& engine) : engine_(engine) {
  clickSubscription_ = engine.UI().clicked.Subscribe([this](Button& button) {
    engine_.Trace(TraceRecord("click").Add("name", button.Object().Name()));
  });
}

UITrace::~UITrace() {
  // The subscribed function holds this object's address, so it must not outlive it.
  engine_.UI().clicked.Unsubscribe(clickSubscription_);
}

void UITrace::RecordScreen(const std::string& name, bool shown) {
  engine_.Trace(TraceRecord("screen").Add("name", name).Add("shown", shown));
}

void UITrace::CheckScreens() {
  for (Screen& s : screens_)
    s.seen = false;
  engine_.ForEachByTypeIncludingInactive<ScreenMarker>([this](ScreenMarker& marker) {
    const SceneObject& object = marker.Object();
    bool shown = object.ActiveInHierarchy();
    for (Screen& s : screens_)
      if (s.marker.Get() == &marker) {
        s.seen = true;
        if (s.name != object.Name()) s.name = object.Name();
        if (s.shown != shown) RecordScreen(s.name, shown);
        s.shown = shown;
        return;
      }
    // A screen first met hidden is remembered without a record.
    if (shown) RecordScreen(object.Name(), true);
    screens_.push_back({Ref<ScreenMarker>(marker), object.Name(), shown, true});
  });
  // Screens not met above are gone.
  std::erase_if(screens_, [this](const Screen& s) {
    if (s.seen) return false;
    if (s.shown) RecordScreen(s.name, false);
    return true;
  });
}

}  // namespace bf
