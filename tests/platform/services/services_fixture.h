#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/input/input_state.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"
#include "platform/services/simulated_services.h"
#include "platform/ui/ui_system.h"

namespace bf::test {

// Every trace record with the frame it was written in.
class FrameTrace : public TraceSink {
 public:
  struct Entry {
    int64_t frame;
    TraceRecord record;
  };
  explicit FrameTrace(const Clock& clock) : clock_(clock) {}
  void Record(const TraceRecord& record) override {
    entries.push_back({clock_.FrameCount(), record});
  }
  std::vector<Entry> entries;

 private:
  const Clock& clock_;
};

// A field of a record as text: strings as they are, anything else as the trace writes it.
inline std::string FieldText(const TraceRecord& record, std::string_view key) {
  for (const auto& [name, value] : record.fields) {
    if (name != key) continue;
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    return "?";
  }
  return "<absent>";
}

// A real engine at 60 frames a second with the simulated services, the way the headless runner
// wires them. Frame n runs at unscaled time n / 60; a request made between frames is made at
// the time of the frame before.
class ServicesTest : public ::testing::Test {
 protected:
  explicit ServicesTest(const BuildSettings& settings = {})
      : runtime(prefs, 7),
        engine(runtime.GetEngine()),
        trace(engine.GetClock()),
        services(engine, settings) {
    engine.SetTrace(&trace);
    engine.SetServices(&services);
    engine.GetLogger().AddSink([this](std::string_view line) { logs.emplace_back(line); });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Frame(first_ ? 0.0 : 1.0 / 60.0);
      first_ = false;
    }
  }
  int64_t Frame() const { return engine.GetClock().FrameCount(); }

  // "format event" of every ad record, in order.
  std::vector<std::string> AdRecords() const {
    std::vector<std::string> out;
    for (const auto& e : trace.entries)
      if (e.record.ev == "ad")
        out.push_back(FieldText(e.record, "format") + " " + FieldText(e.record, "event"));
    return out;
  }
  // The frame of the first ad record of this format and event; -1 when there is none.
  int64_t FrameOfAd(std::string_view format, std::string_view event) const {
    for (const auto& e : trace.entries)
      if (e.record.ev == "ad" && FieldText(e.record, "format") == format &&
          FieldText(e.record, "event") == event)
        return e.frame;
    return -1;
  }
  std::vector<TraceRecord> Records(std::string_view ev) const {
    std::vector<TraceRecord> out;
    for (const auto& e : trace.entries)
      if (e.record.ev == ev) out.push_back(e.record);
    return out;
  }

  // A finger press and release at the centre of the named UI object, a frame each.
  void Click(std::string_view name) {
    SceneObject* target = engine.FindObjectByName(name);
    ASSERT_NE(target, nullptr) << name;
    Vec2 at = engine.UI().RectOf(*target).center;
    engine.Input().Press(0, at);
    Frames(1);
    engine.Input().Release(0, at);
    Frames(1);
  }

  MemoryPreferencesStore prefs;
  Runtime runtime;
  Engine& engine;
  FrameTrace trace;
  std::vector<std::string> logs;
  SimulatedServices services;

 private:
  bool first_ = true;
};

}  // namespace bf::test
