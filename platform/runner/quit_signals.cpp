#include "platform/runner/quit_signals.h"

#include <signal.h>

#include <array>

namespace bf {

namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t raised = 0;
std::array<struct sigaction, kQuitSignals.size()> previous{};

void OnQuitSignal(int) {
  raised = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
  raised = 0;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i)
    ::sigaction(kQuitSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i)
    ::sigaction(kQuitSignals[i], &previous[i], nullptr);
}

bool QuitSignals::Raised() {
  return raised != 0;
}

}  // namespace bf
