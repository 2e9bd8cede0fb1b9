/*
 * Builds one trace record's JSON text piece by piece: the time, frame and event name first, then
 * the record's own fields in their stored order. Strings and keys go through the shared quoting,
 * and numbers through a formatter that keeps them short.
 */
#include "platform/runner/trace_line.h"

#include <cmath>
#include <cstdio>

#include "platform/text/quoted_text.h"

namespace bf {

namespace {

void AppendNumber(std::string& out, double v) {
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  // Shortest text that reads back as the same float the game holds (values are floats at heart).
  double back = 0;
  // The float nearest 0.1 is 0.10000000149 as a double; six digits give "0.1", which reads back as
  // the same float, so the loop stops at once.
  for (int precision = 6; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    std::sscanf(buf, "%lf", &back);
    if (static_cast<float>(back) == static_cast<float>(v)) break;
  }
  out += buf;
}

void AppendValue(std::string& out, const TraceValue& value) {
  struct Visitor {
    std::string& out;
    void operator()(std::nullptr_t) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(int64_t i) const { out += std::to_string(i); }
    void operator()(double d) const { AppendNumber(out, d); }
    void operator()(const std::string& s) const { AppendQuoted(out, s, ControlEscape::kJson); }
    void operator()(const std::vector<double>& a) const {
      out.push_back('[');
      for (size_t i = 0; i < a.size(); ++i) {
        if (i) out.push_back(',');
        AppendNumber(out, a[i]);
      }
      out.push_back(']');
    }
  };
  std::visit(Visitor{out}, value);
}

}  // namespace

std::string FormatTraceLine(double t, int64_t frame, const TraceRecord& record) {
  std::string out = "{\"t\":";
  char buf[32];
  // Rounded to whole milliseconds: 1.23456 becomes 1235 / 1000 and prints as "1.235".
  std::snprintf(buf, sizeof buf, "%.3f", std::round(t * 1000.0) / 1000.0);
  out += buf;
  out += ",\"frame\":";
  out += std::to_string(frame);
  out += ",\"ev\":";
  AppendQuoted(out, record.ev, ControlEscape::kJson);
  for (const auto& [key, value] : record.fields) {
    out.push_back(',');
    AppendQuoted(out, key, ControlEscape::kJson);
    out.push_back(':');
    AppendValue(out, value);
  }
  out.push_back('}');
  return out;
}

}  // namespace bf
