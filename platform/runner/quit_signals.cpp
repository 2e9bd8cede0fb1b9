#include "platform/runner/quit_signals.h"

#include <signal.h>

#include <array>

namespace bf {

namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t raised = 0;
std::array<struct sigaction, kQuitSignals.size()> previous{};
// Instances alive: the outermost installs the handlers, the ones inside it share them.
int depth = 0;

void OnQuitSignal(int) {
  raised = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
  if (depth++ > 0) return;
  raised = 0;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // A signal that comes while a file is read (a script from a pipe) must not fail the read:
  // the game quits at its next frame.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i)
    ::sigaction(kQuitSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals() {
  if (--depth > 0) return;
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i)
    ::sigaction(kQuitSignals[i], &previous[i], nullptr);
}

bool QuitSignals::Raised() {
  return raised != 0;
}

}  // namespace bf
