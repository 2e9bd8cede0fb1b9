#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_service.h"

namespace bf::test {

// A real engine on a 60 fps clock over a static ground whose top is y = 0.
class PhysicsScene {
 public:
  explicit PhysicsScene(uint64_t seed = 7) : runtime(prefs, seed), engine(runtime.GetEngine()) {
    Static("ground", {0, -0.5f, 0}, {100, 1, 100});
  }

  SceneObject& Static(const char* name, Vec3 at, Vec3 size) {
    SceneObject& o = engine.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.Add<BoxCollider>(size);
    return o;
  }
  // A dynamic box body.
  Rigidbody& Body(const char* name, Vec3 at, Vec3 size) {
    SceneObject& o = Static(name, at, size);
    return o.Add<Rigidbody>();
  }
  Rigidbody& Ball(const char* name, Vec3 at, float radius) {
    SceneObject& o = engine.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.Add<SphereCollider>(radius);
    return o.Add<Rigidbody>();
  }

  // The first frame has a zero duration, as in the drivers.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Frame(first_ ? 0.0 : 1.0 / 60.0);
      first_ = false;
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // A frame of one physics step exactly.
  void StepOnce() {
    runtime.Frame(0.02);
    first_ = false;
  }

  MemoryPreferencesStore prefs;
  Runtime runtime;
  Engine& engine;

 private:
  bool first_ = true;
};

class PhysicsTest : public ::testing::Test, public PhysicsScene {};

}  // namespace bf::test
