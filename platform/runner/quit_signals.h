#pragma once

namespace bf {

// SIGTERM, SIGINT and SIGHUP ask the game to quit as closing its window does, so that the
// level and the store are written before it exits. While an instance lives the signals only
// raise a flag, which the frame loop reads; the handlers before it come back afterwards. An
// instance made inside another's life shares its flag: the program makes one before anything
// slow (the window's opening, a script read from a pipe), so that a signal then still ends the
// game as one after its first frame does.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // True once one of the signals has arrived.
  static bool Raised();
};

}  // namespace bf
