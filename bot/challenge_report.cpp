#include "bot/challenge_report.h"

#include <cmath>
#include <cstdio>

namespace bf {

std::string FormatChallengeReport(const ChallengeReport& report) {
  char line[160];
  // Columns line up over a run; money shows as the counter does, to the whole coin.
  std::snprintf(line, sizeof line, "challenge %-2d  level %-2d  %-14s %-6s %5.1f s  money %.0f",
                report.number, report.level, report.scene.c_str(), report.result.c_str(),
                report.seconds, std::round(report.money));
  return line;
}

}  // namespace bf
