#pragma once

#include "platform/core/ref.h"

namespace bf {

class Engine;
class SceneObject;

// What the player sees while the simulated social SDK covers the game with its own screens: a
// persistent screen "SocialOverlay" above everything else that takes every press, the game's
// fingers covered as under a full-screen ad. Built at its first show.
class SocialOverlay {
 public:
  explicit SocialOverlay(Engine& engine) : engine_(engine) {}
  ~SocialOverlay();
  SocialOverlay(const SocialOverlay&) = delete;
  SocialOverlay& operator=(const SocialOverlay&) = delete;

  void Show();
  void Hide();

 private:
  void Build();

  Engine& engine_;
  Ref<SceneObject> root_;
};

}  // namespace bf
