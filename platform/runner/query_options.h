#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bf {

// The web page's options: its query string names the command line's options without their
// dashes (`?seed=7&autoplay=win&challenges=2&fixed-clock&script=NAME&trace=console`), which
// this turns into the command line's arguments for ParseLaunchOptions. `trace=console` is the
// trace on standard output (the browser's console); `script=NAME` is the file NAME of the
// page's scripts/ folder, which the page has put at /scripts/NAME. Options that name the
// machine's files or window mean nothing on a page and are refused.
struct QueryArgs {
  std::vector<std::string> args;
  // Empty when the query was good; else one line saying what is wrong.
  std::string error;
};

QueryArgs QueryToArgs(std::string_view query);

}  // namespace bf
