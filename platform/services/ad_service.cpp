/*
 * Maps ad formats and ad errors to fixed texts. The views point to string literals, so they stay
 * valid for the whole run; a value that is none of the enumerators gets the text after the switch.
 */
#include "platform/services/ad_service.h"

namespace bf {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::MRec:
      return "mrec";
  }
  return "unknown";
}

std::string_view AdErrorName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NoConnection:
      return "NoConnection";
    case AdErrorCode::DisplayFailed:
      return "DisplayFailed";
    case AdErrorCode::NotReady:
      return "NotReady";
    case AdErrorCode::AlreadyShowing:
      return "AlreadyShowing";
  }
  return "Unknown";
}

}  // namespace bf
