/*
 * Writes each record as one line, stamped with the latest SetNow values.
 */
#include "platform/runner/trace_writer.h"

#include "platform/runner/trace_line.h"

namespace bf {

void TraceWriter::Record(const TraceRecord& record) {
  out_ << FormatTraceLine(time_, frame_, record) << '\n';
}

}  // namespace bf
