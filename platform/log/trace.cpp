/*
 * Builds one trace record as a single-line JSON object in a string. FormatTraceLine writes the
 * fixed keys first, then the record's fields, sending each value through a visitor that picks the
 * JSON form for its type; strings and numbers share the same helpers throughout.
 */
#include "platform/log/trace.h"

#include <cmath>
#include <cstdio>

namespace bf {

void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and get
  // escaped as control characters; they pass through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

namespace {

void AppendNumber(std::string& out, double v) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  // Shortest text that reads back as the same float the game holds (values are floats at heart).
  double back = 0;
  // 0.1f held as a double is 0.10000000149, yet six digits give "0.1", which reads back as the
  // same float, so the loop stops at once. Doubles that differ only beyond float precision can
  // therefore print alike.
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
    // Integers skip AppendNumber and so keep all their digits.
    void operator()(int64_t i) const { out += std::to_string(i); }
    void operator()(double d) const { AppendNumber(out, d); }
    void operator()(const std::string& s) const { AppendJsonString(out, s); }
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
  // Rounded to milliseconds: 1.23456 becomes 1.235.
  std::snprintf(buf, sizeof buf, "%.3f", std::round(t * 1000.0) / 1000.0);
  out += buf;
  out += ",\"frame\":";
  out += std::to_string(frame);
  out += ",\"ev\":";
  AppendJsonString(out, record.ev);
  // Fields keep the record's order, and the leading comma is always right because "ev" comes
  // before them. No newline is added at the end.
  for (const auto& [key, value] : record.fields) {
    out.push_back(',');
    AppendJsonString(out, key);
    out.push_back(':');
    AppendValue(out, value);
  }
  out.push_back('}');
  return out;
}

}  // namespace bf
