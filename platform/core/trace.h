#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bf {

// One value of a trace record field. Arrays are of numbers only (positions, scales).
using TraceValue =
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, std::vector<double>>;

// One observable event: "ev" plus its fields in the order they are written.
// The sink adds "t" and "frame".
struct TraceRecord {
  std::string ev;
  std::vector<std::pair<std::string, TraceValue>> fields;

  explicit TraceRecord(std::string event) : ev(std::move(event)) {}
  TraceRecord& Add(std::string key, std::nullptr_t) { return Put(std::move(key), nullptr); }
  TraceRecord& Add(std::string key, bool v) { return Put(std::move(key), v); }
  TraceRecord& Add(std::string key, int v) { return Put(std::move(key), int64_t{v}); }
  TraceRecord& Add(std::string key, int64_t v) { return Put(std::move(key), v); }
  TraceRecord& Add(std::string key, float v) { return Put(std::move(key), double{v}); }
  TraceRecord& Add(std::string key, double v) { return Put(std::move(key), v); }
  TraceRecord& Add(std::string key, const char* v) { return Put(std::move(key), std::string(v)); }
  TraceRecord& Add(std::string key, std::string_view v) {
    return Put(std::move(key), std::string(v));
  }
  TraceRecord& Add(std::string key, std::string v) { return Put(std::move(key), std::move(v)); }
  TraceRecord& Add(std::string key, std::vector<double> v) {
    return Put(std::move(key), std::move(v));
  }
  TraceRecord& Put(std::string key, TraceValue value) {
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
  }
};

// Where observable events go. The headless runner writes them as JSON Lines; tests collect
// them; a plain run drops them.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Record(const TraceRecord& record) = 0;
};

}  // namespace bf
