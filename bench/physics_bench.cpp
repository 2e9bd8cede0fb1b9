// One steady frame of a busy physics scene: 50 contestants (kinematic bodies with trigger
// capsules) run back and forth through five trigger zones every frame, and (in the second
// run) 30 pieces keep falling onto the ground, each dropped again every few seconds. Also counts
// heap allocations per steady frame, which should be zero.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/steady_frames.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/runtime/runtime.h"

namespace bf {
namespace {

class Runner : public Behaviour {
  BF_COMPONENT(Runner, Behaviour)
  float phase = 0;
  float lane = 0;
  void OnFrame() override {
    phase += GetClock().DeltaTime();
    GetTransform().SetPosition({lane, 1, 12.0f * std::sin(phase)});
  }
};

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

struct PhysicsScene {
  MemoryPreferencesStore prefs;
  Runtime runtime{prefs, 1};
  Engine& engine = runtime.GetEngine();
  std::vector<Zone*> zones;
  explicit PhysicsScene(int pieces) {
    SceneObject& ground = engine.CreateObject("ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>(Vec3(80, 1, 80));
    for (int z = 0; z < 5; ++z) {
      SceneObject& zone = engine.CreateObject("zone");
      zone.GetTransform().SetPosition({0, 1, -10.0f + 5.0f * static_cast<float>(z)});
      zone.Add<BoxCollider>(Vec3(60, 2, 1)).isTrigger = true;
      zones.push_back(&zone.Add<Zone>());
    }
    for (int i = 0; i < 50; ++i) {
      SceneObject& figure = engine.CreateObject("AI");
      figure.Add<CapsuleCollider>(0.3f, 1.8f).isTrigger = true;
      figure.Add<Rigidbody>().isKinematic = true;
      Runner& runner = figure.Add<Runner>();
      runner.lane = -25.0f + static_cast<float>(i);
      runner.phase = 0.37f * static_cast<float>(i);
    }
    for (int i = 0; i < pieces; ++i) {
      SceneObject& piece = engine.CreateObject("piece");
      Dropper& dropper = piece.Add<Dropper>();
      dropper.start = {-30.0f + 2.0f * static_cast<float>(i % 6), 3.0f + static_cast<float>(i / 6),
                       20.0f + 1.5f * static_cast<float>(i % 5)};
      dropper.period = 2.0f + 0.1f * static_cast<float>(i);
      piece.GetTransform().SetPosition(dropper.start);
      piece.Add<BoxCollider>(Vec3(0.6f, 0.3f, 0.8f));
      piece.Add<Rigidbody>();
    }
    runtime.Frame(0);
    for (int i = 0; i < 600; ++i)
      runtime.Frame(1.0 / 60.0);  // every piece has been dropped again at least once
  }
  long Entered() const {
    long n = 0;
    for (Zone* z : zones)
      n += z->entered;
    return n;
  }
};

void BM_PhysicsFrame(benchmark::State& state) {
  PhysicsScene scene(static_cast<int>(state.range(0)));
  long entered = scene.Entered();
  RunSteadyFrames(state, scene.runtime);
  state.counters["zone_enters_per_s"] =
      benchmark::Counter(static_cast<double>(scene.Entered() - entered) * 60.0 /
                         static_cast<double>(state.iterations()));
}
// The contestants alone, then with the falling pieces.
BENCHMARK(BM_PhysicsFrame)->Arg(0)->Arg(30)->ArgName("pieces")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bf

BENCHMARK_MAIN();
