/*
 * Maps a progression status to a string literal, or to "unknown" for a value outside the enum.
 */
#include "platform/services/analytics_service.h"

namespace bf {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}

}  // namespace bf
