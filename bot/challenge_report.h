#pragma once

#include <string>

namespace bf {

// One challenge as the QA bot saw it, for the line it prints when the outcome screen has been
// left.
struct ChallengeReport {
  int number = 0;
  // GameManager::CurrentLevel when the challenge started.
  int level = 0;
  std::string scene;
  // "won", "lost", or "ended" when no outcome screen showed before the next scene.
  std::string result;
  // Game time from the starting tap to EndGame.
  double seconds = 0;
  // After the outcome screen's button paid (a win's continue pays 50).
  double money = 0;
};

// `challenge 1  level 1  CaseFind      won    12.4 s  money 50`
std::string FormatChallengeReport(const ChallengeReport& report);

}  // namespace bf
