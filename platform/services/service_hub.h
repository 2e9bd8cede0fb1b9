#pragma once

namespace bf {

// The outside services the game talks to (ads, analytics with remote configuration, the
// social SDK, the review flow, notifications, haptics, web requests, opening links), behind
// small interfaces. The app chooses the implementations; the engine only gives the hub its
// turn in every frame, between OnFrame and the timed routines, so that service callbacks run
// on the main thread and an operation a service completes resumes its routine that frame.
class ServiceHub {
 public:
  virtual ~ServiceHub() = default;
  // Delivers whatever is due by this unscaled time.
  virtual void Dispatch(double unscaledNow) = 0;
};

}  // namespace bf
