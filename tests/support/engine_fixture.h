#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"

namespace bf::test {

// Collects every trace record and log line of an engine.
class RecordingTrace : public TraceSink {
 public:
  void Record(const TraceRecord& record) override { records.push_back(record); }
  std::vector<TraceRecord> records;
  // Records of one kind, in order.
  std::vector<TraceRecord> Of(const std::string& ev) const {
    std::vector<TraceRecord> out;
    for (auto& r : records)
      if (r.ev == ev) out.push_back(r);
    return out;
  }
};

// A real engine (the runtime and its core) on a fixed 60 fps clock, an in-memory store and a seeded
// random source.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineTest() : runtime(prefs, 7), engine(runtime.GetEngine()) {
    engine.SetTrace(&trace);
    engine.GetLogger().AddSink([this](std::string_view line) { logs.emplace_back(line); });
  }

  // Runs frames; the first frame of the engine passes a zero delta.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Frame(first_ ? 0.0 : kFrame);
      first_ = false;
    }
  }
  // Runs frames until at least `seconds` of unscaled time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  MemoryPreferencesStore prefs;
  Runtime runtime;
  Engine& engine;
  RecordingTrace trace;
  std::vector<std::string> logs;

 private:
  bool first_ = true;
};

}  // namespace bf::test
