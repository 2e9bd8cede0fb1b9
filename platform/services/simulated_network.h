#pragma once

namespace bf {

// The simulated device's connection, shared by the simulated ads and web requests.
class SimulatedNetwork {
 public:
  bool IsOnline() const { return online_; }
  void SetOnline(bool online) { online_ = online; }

 private:
  bool online_ = true;
};

}  // namespace bf
