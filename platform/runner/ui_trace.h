#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace bf {

class Button;
class Engine;
class ScreenMarker;

// The trace records of the UI that the engine does not write itself: every click, and every
// screen (an object with a ScreenMarker) that is shown or hidden.
class UITrace {
 public:
  explicit UITrace(Engine& engine);
  ~UITrace();
  UITrace(const UITrace&) = delete;
  UITrace& operator=(const UITrace&) = delete;

  // Records the screens whose shown state changed since the last call. Call at the end of
  // every frame. A screen first seen shown counts as shown; one first seen hidden records
  // nothing; a shown screen that is destroyed counts as hidden.
  void CheckScreens();

 private:
  struct Screen {
    Ref<ScreenMarker> marker;
    std::string name;
    bool shown = false;
    bool seen = false;
  };
  void RecordScreen(const std::string& name, bool shown);

  Engine& engine_;
  Event<Button&>::Id clickSubscription_;
  std::vector<Screen> screens_;
};

}  // namespace bf
