#pragma once

namespace bf::lose_reason {

// The lose screen's short line saying why the challenge was lost, one for each way to lose.
inline constexpr const char* kTimeUp = "Time's up!";
inline constexpr const char* kMoved = "You moved!";
inline constexpr const char* kWrongTarget = "Wrong target!";
inline constexpr const char* kTargetGotAway = "A marked runner got away!";
inline constexpr const char* kWrongGlass = "Wrong glass!";
inline constexpr const char* kCandyCracked = "The candy cracked!";
inline constexpr const char* kHeldTooLong = "Held too long!";
inline constexpr const char* kOutOfMarbles = "Out of marbles!";
inline constexpr const char* kPulledIn = "Pulled into the gap!";
inline constexpr const char* kPushedOff = "Your team was pushed off!";
inline constexpr const char* kWrongPlatform = "Wrong platform!";
inline constexpr const char* kCrowdRanOut = "Your crowd ran out!";

}  // namespace bf::lose_reason
