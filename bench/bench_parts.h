#pragma once

// What the benchmarks' scenes are made of: contestants that run to and fro through trigger
// zones, pieces dropped again and again, and a director that keeps changing the figures'
// states.
#include <cmath>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace bf::bench {

// Runs along z and back in its lane.
class Runner : public Behaviour {
  BF_COMPONENT(Runner, Behaviour)
  float phase = 0;
  float lane = 0;
  void OnFrame() override {
    phase += GetClock().DeltaTime();
    GetTransform().SetPosition({lane, 1, 12.0f * std::sin(phase)});
  }
};

// Counts the bodies that enter it.
class Zone : public Behaviour {
  BF_COMPONENT(Zone, Behaviour)
  long entered = 0;
  void OnTriggerEnter(Collider&) override { ++entered; }
};

// Drops its piece again from where it started, every `period` seconds.
class Dropper : public Behaviour {
  BF_COMPONENT(Dropper, Behaviour)
  Vec3 start{0, 0, 0};
  float period = 3;
  float age = 0;
  void OnFrame() override {
    age += GetClock().DeltaTime();
    if (age < period) return;
    age = 0;
    GetTransform().SetPosition(start);
    GetTransform().SetRotation(kIdentityRotation);
    Object().Get<Rigidbody>()->SetVelocity({0, 0, 0});
    Object().Get<Rigidbody>()->SetAngularVelocity({0, 0, 0});
  }
};

// Changes one figure's state every frame, going round the crowd and through the states.
class Director : public Behaviour {
  BF_COMPONENT(Director, Behaviour)
  std::vector<Ref<Animator>> figures;
  size_t next = 0;
  int step = 0;
  void OnFrame() override {
    Animator& a = *figures[next];
    next = (next + 1) % figures.size();
    if (next == 0) ++step;
    switch ((step + static_cast<int>(next)) % 8) {
      case 0:
        a.Play("Running");
        a.SetBool("running", true);
        break;
      case 1:
        a.Play("Idle");
        a.SetBool("running", false);
        break;
      case 2:
        a.Play("Gangnam Style");
        break;
      case 3:
        a.Play("Pose2");
        break;
      case 4:
        a.Play("Jump");
        break;
      case 5:
        a.SetFloat("direction", 0.6f);
        a.SetBool("pushing", true);
        break;
      case 6:
        a.SetBool("pushing", false);
        a.Play("Pulling");
        break;
      case 7:
        a.Play("Death");
        break;
    }
  }
};

// The ground and five trigger zones across the course; the zones.
inline std::vector<Zone*> Course(Engine& engine) {
  SceneObject& ground = engine.CreateObject("ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.Add<BoxCollider>(Vec3(80, 1, 80));
  std::vector<Zone*> zones;
  for (int z = 0; z < 5; ++z) {
    SceneObject& zone = engine.CreateObject("zone");
    zone.GetTransform().SetPosition({0, 1, -10.0f + 5.0f * static_cast<float>(z)});
    zone.Add<BoxCollider>(Vec3(60, 2, 1)).isTrigger = true;
    zones.push_back(&zone.Add<Zone>());
  }
  return zones;
}

// A contestant's body: a trigger capsule on a kinematic body, running in lane i of 50.
inline Runner& RunningBody(SceneObject& contestant, int i) {
  contestant.Add<CapsuleCollider>(0.3f, 1.8f).isTrigger = true;
  contestant.Add<Rigidbody>().isKinematic = true;
  Runner& runner = contestant.Add<Runner>();
  runner.lane = -25.0f + static_cast<float>(i);
  runner.phase = 0.37f * static_cast<float>(i);
  return runner;
}

// `count` pieces beside the course, each dropped again every few seconds.
inline void FallingPieces(Engine& engine, int count) {
  for (int i = 0; i < count; ++i) {
    SceneObject& piece = engine.CreateObject("piece");
    Dropper& dropper = piece.Add<Dropper>();
    dropper.start = {-30.0f + 2.0f * static_cast<float>(i % 6), 3.0f + static_cast<float>(i / 6),
                     20.0f + 1.5f * static_cast<float>(i % 5)};
    dropper.period = 2.0f + 0.1f * static_cast<float>(i);
    piece.GetTransform().SetPosition(dropper.start);
    piece.Add<BoxCollider>(Vec3(0.6f, 0.3f, 0.8f));
    piece.Add<Rigidbody>();
  }
}

inline long Entered(const std::vector<Zone*>& zones) {
  long n = 0;
  for (const Zone* z : zones)
    n += z->entered;
  return n;
}

}  // namespace bf::bench
