/*
 * Starts an outside program for each http or https link and keeps its process id until it can be
 * collected. Open does not wait for the program, so true means that it was started, not that a
 * page appeared.
 */
#include "platform/services/system_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/core/engine.h"

extern char** environ;

namespace bf {

SystemLinkOpener::~SystemLinkOpener() {
  ReapFinished();
}

void SystemLinkOpener::ReapFinished() {
  // With WNOHANG, waitpid gives 0 only for a child still running; finished children and failed
  // waits leave the list.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SystemLinkOpener::Open(std::string_view url) {
  ReapFinished();
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    engine_.Log("Refused to open a link that is not http or https: " + std::string(url));
    return false;
  }
  // The argument needs a terminated, writable string, which a string_view does not promise.
  std::string link(url);
  char* argv[] = {program_.data(), link.data(), nullptr};
  pid_t pid = 0;
  // The error is the return value, not errno, so it goes to strerror directly.
  int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine_.Log("Could not start " + program_ + " to open a link: " + std::strerror(error));
    return false;
  }
  children_.push_back(pid);
  engine_.Trace(TraceRecord("url").Add("url", url));
  return true;
}

}  // namespace bf
