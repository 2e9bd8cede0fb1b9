/*
 * Records the calls that behaviours get from the engine and compares them, in order, with what a
 * scene load, activation, destruction or a frame should bring. Recorder writes to a log owned by
 * the fixture, and a test empties the log between steps so that an expectation covers just the
 * latest one. Later parts check searches by name and type, transforms, templates, saving of the
 * store and the order in which persistent objects run. The frame times matter: the first frame has
 * a delta of zero and later ones add 1/60 s, against physics steps of 0.02 s.
 */
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

// Where behaviours log their calls; the engine makes them without knowing the fixture, so the log
// is reached through a global. Null outside a Lifecycle test, and writers check for that.
std::vector<std::string>* gCalls = nullptr;

// Writes every call-in it gets as "name.CallIn".
class Recorder : public Behaviour {
  BF_COMPONENT(Recorder, Behaviour)
  void Note(const char* what) {
    if (gCalls) gCalls->push_back(Name() + "." + what);
  }
  void OnCreate() override { Note("OnCreate"); }
  void OnFirstFrame() override { Note("OnFirstFrame"); }
  void OnFrame() override { Note("OnFrame"); }
  void OnPhysicsStep() override {
    if (notePhysics) Note("OnPhysicsStep");
  }
  // Tests that run several frames turn this off when a physics step falling among them would only
  // clutter the expected list.
  bool notePhysics = true;
  void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public test::EngineTest {
 protected:
  Lifecycle() { gCalls = &calls; }
  // The log is a member of this class and is gone before the base class is torn down. Clearing the
  // pointer keeps a late OnDestroy from writing to it.
  ~Lifecycle() override { gCalls = nullptr; }
  // Hands over the log and leaves an empty one, so calls from one step do not show up in the next
  // expectation.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

TEST_F(Lifecycle, SceneLoadDestroysOldClearsBuildsNewThenTellsListeners) {
  SceneList scenes;
  scenes.Add({"A", [](Engine& e) { e.CreateObject("a").Add<Recorder>(); }});
  scenes.Add({"B", [](Engine& e) {
                e.CreateObject("b1").Add<Recorder>();
                e.CreateObject("b2").Add<Recorder>();
              }});
  engine.SetSceneList(std::move(scenes));
  engine.sceneLoaded.Subscribe(
      [this](int index) { calls.push_back("loaded " + std::to_string(index)); });
  // Where the runtime makes the new scene's physics world: nothing of the old scene is left,
  // nothing of the new one exists yet.
  engine.sceneCleared.Subscribe(
      [this](int index) { calls.push_back("cleared " + std::to_string(index)); });
  SceneObject& keeper = engine.CreateObject("keeper");
  keeper.Add<Recorder>();
  engine.MarkPersistent(keeper);

  engine.LoadScene(0);
  EXPECT_EQ(engine.ActiveSceneIndex(), -1) << "a load waits for the next frame";
  Frames(1);
  // The persistent object was made outside any builder: it waited for the next flush, which
  // the scene build brings, and keeps its place in creation order.
  EXPECT_EQ(TakeCalls(),
            (std::vector<std::string>{"keeper.OnCreate", "cleared 0", "a.OnCreate", "loaded 0",
                                      "keeper.OnFirstFrame", "a.OnFirstFrame", "keeper.OnFrame",
                                      "a.OnFrame"}));
  engine.LoadScene(1);
  // Brings the game's time to 1/60 s, short of a 0.02 s step, so no OnPhysicsStep appears in the
  // list.
  Frames(1);
  // The keeper gets no second OnCreate or OnFirstFrame. Both new objects have their OnFirstFrame
  // before the first OnFrame of the frame, the keeper's included.
  EXPECT_EQ(TakeCalls(),
            (std::vector<std::string>{"a.OnDestroy", "cleared 1", "b1.OnCreate", "b2.OnCreate",
                                      "loaded 1", "b1.OnFirstFrame", "b2.OnFirstFrame",
                                      "keeper.OnFrame", "b1.OnFrame", "b2.OnFrame"}));
  EXPECT_NE(engine.FindObjectByName("keeper"), nullptr);
  EXPECT_EQ(engine.FindObjectByName("a"), nullptr);
}

TEST_F(Lifecycle, SceneLoadDestroysEveryObjectOfATreeOnce) {
  SceneList scenes;
  scenes.Add({"A", [](Engine& e) {
                SceneObject& root = e.CreateObject("root");
                SceneObject& child = e.CreateObject("child", &root);
                // The recorders are added from the bottom up, while the expected order is root,
                // child, grandchild: destruction follows the objects, not the order their
                // behaviours were added in.
                e.CreateObject("grandchild", &child).Add<Recorder>();
                child.Add<Recorder>();
                root.Add<Recorder>();
              }});
  scenes.Add({"B", [](Engine&) {}});
  engine.SetSceneList(std::move(scenes));
  engine.LoadScene(0);
  Frames(1);
  // Throws away the calls from building the scene.
  TakeCalls();
  engine.LoadScene(1);
  Frames(1);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"root.OnDestroy", "child.OnDestroy",
                                                   "grandchild.OnDestroy"}));
  // With true the search also takes in inactive objects, so the child is really gone and not just
  // hidden.
  EXPECT_EQ(engine.FindObjectByName("child", true), nullptr);
}

TEST_F(Lifecycle, ByNameFindsTheFirstMadeOfThatNameThroughRenamesAndDestruction) {
  SceneObject& first = engine.CreateObject("first");
  SceneObject& second = engine.CreateObject("guard");
  SceneObject& hidden = engine.CreateObject("guard", nullptr, false);
  first.SetName("guard");
  EXPECT_EQ(engine.FindObjectByName("guard"), &first) << "made first, renamed last";
  EXPECT_EQ(engine.FindObjectByName("first"), nullptr);
  first.SetName("captain");
  EXPECT_EQ(engine.FindObjectByName("guard"), &second);
  EXPECT_EQ(engine.FindObjectByName("captain"), &first);
  // Searches pass over the object from this call on, although it lives until the frame ends. The
  // wider search below skips it too and finds the inactive one.
  engine.Destroy(second);
  EXPECT_EQ(engine.FindObjectByName("guard"), nullptr) << "waiting for destruction";
  EXPECT_EQ(engine.FindObjectByName("guard", true), &hidden);
  Frames(1);
  hidden.SetActive(true);
  EXPECT_EQ(engine.FindObjectByName("guard"), &hidden);
}

// OnFrame and OnPhysicsStep declared every way a game class may: in a base, privately.
class StepsInBase : public Behaviour {
  BF_COMPONENT(StepsInBase, Behaviour)
  void OnFrame() override {
    if (gCalls) gCalls->push_back(Name() + ".OnFrame");
  }
};
// Has no OnFrame of its own; the one it inherits must still be called.
class InheritsItsSteps : public StepsInBase {
  BF_COMPONENT(InheritsItsSteps, StepsInBase)
};
// Being private does not hide the override: C++ checks access on the type named in the call, and a
// virtual call through the base class lands here.
class StepsPrivately : public Behaviour {
  BF_COMPONENT(StepsPrivately, Behaviour)

 private:
  void OnPhysicsStep() override {
    if (gCalls) gCalls->push_back(Name() + ".OnPhysicsStep");
  }
};

TEST_F(Lifecycle, EveryFrameAndPhysicsStepReachTheBehavioursThatHaveThem) {
  engine.CreateObject("inherited").Add<InheritsItsSteps>();
  engine.CreateObject("private").Add<StepsPrivately>();
  engine.CreateObject("idle").Add<Behaviour>();
  Frames(3);  // the third frame has a physics step
  // The three frames end at 0, 1/60 and 2/60 s. Only the last passes 0.02 s, and its physics step
  // comes before its OnFrame.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"inherited.OnFrame", "inherited.OnFrame",
                                                   "private.OnPhysicsStep", "inherited.OnFrame"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveIsCreatedAtFirstActivation) {
  SceneObject& o = engine.CreateObject("late", nullptr, /*active=*/false);
  o.Add<Recorder>().notePhysics = false;
  Frames(3);
  EXPECT_TRUE(TakeCalls().empty());
  o.SetActive(true);
  // OnCreate runs inside SetActive, with no frame in between, while OnFirstFrame waits for the
  // next frame.
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"late.OnCreate"});
  Frames(1);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"late.OnFirstFrame", "late.OnFrame"}));
  o.SetActive(false);
  o.SetActive(true);
  Frames(1);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"late.OnFrame"})) << "created and started once";
}

TEST_F(Lifecycle, ChildOfInactiveParentWaitsForTheParent) {
  SceneObject& parent = engine.CreateObject("parent", nullptr, false);
  SceneObject& child = engine.CreateObject("child", &parent);
  child.Add<Recorder>();
  Frames(1);
  EXPECT_TRUE(TakeCalls().empty());
  // The child's own flag is on; it is the parent's that keeps it inactive in the hierarchy and
  // holds back its OnCreate.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"child.OnCreate"});
}

TEST_F(Lifecycle, FirstFrameComesBeforeTheFirstPhysicsStep) {
  engine.CreateObject("x").Add<Recorder>();
  Frames(1);  // zero delta: no physics step
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"x.OnCreate", "x.OnFirstFrame", "x.OnFrame"}));
  Frames(1);  // 1/60 s: no full 0.02 s step yet
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"x.OnFrame"}));
  Frames(1);  // 2/60 s: one step
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"x.OnPhysicsStep", "x.OnFrame"}));
}

// Counts physics steps into an int owned by the test. The pointer is used unchecked, so it has to
// be set before the first step.
class Counter : public Behaviour {
  BF_COMPONENT(Counter, Behaviour)
  int* steps = nullptr;
  void OnPhysicsStep() override { ++*steps; }
};

class Destroyer : public Behaviour {
  BF_COMPONENT(Destroyer, Behaviour)
  Ref<SceneObject> victim;
  bool sawVictimAfterDestroy = false;
  // Acts in one frame only: when that frame ends the Ref turns empty, and later calls return at
  // once.
  void OnFrame() override {
    if (!victim) return;
    GetEngine().Destroy(*victim);
    sawVictimAfterDestroy = static_cast<bool>(victim);
  }
};

TEST_F(Lifecycle, PhysicsStepsFollowScaledTime) {
  int steps = 0;
  engine.CreateObject("c").Add<Counter>().steps = &steps;
  // The frame with zero delta is spent here, so the seconds below are counted in full.
  Frames(1);
  Seconds(1.0);
  // One second in steps of 0.02 s makes 50. The half second at the end adds 25, and the second at
  // time scale 0 adds none.
  EXPECT_EQ(steps, 50);
  engine.GetClock().SetTimeScale(0);
  Seconds(1.0);
  EXPECT_EQ(steps, 50);
  engine.GetClock().SetTimeScale(1);
  Seconds(0.5);
  EXPECT_EQ(steps, 75);
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  SceneObject& victim = engine.CreateObject("victim");
  Recorder& r = victim.Add<Recorder>();
  SceneObject& child = engine.CreateObject("child", &victim);
  // Refs turn empty when their object is destroyed, so they can be tested after the frame, when
  // the plain references above no longer may be used.
  Ref<SceneObject> victimRef(victim), childRef(child);
  Ref<Recorder> recorderRef(r);
  Destroyer& d = engine.CreateObject("destroyer").Add<Destroyer>();
  d.victim = victimRef;
  Frames(1);
  EXPECT_TRUE(d.sawVictimAfterDestroy) << "a Ref stays valid until the frame ends";
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(recorderRef);
  auto c = TakeCalls();
  // The victim's OnDestroy is the last call of the frame, after its other calls.
  EXPECT_EQ(c.back(), "victim.OnDestroy");
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoFrames) {
  Recorder& r = engine.CreateObject("r").Add<Recorder>();
  r.notePhysics = false;
  r.enabled = false;
  Frames(2);
  // A disabled behaviour is still created. Its OnFirstFrame is put off, not lost: it comes in the
  // first frame after enabling.
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"r.OnCreate"});
  r.enabled = true;
  Frames(1);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"r.OnFirstFrame", "r.OnFrame"}));
}

// --- find-by-type ---

class Base : public Behaviour {
  BF_COMPONENT(Base, Behaviour)
};
// Exists so that a search for Base has a derived type to find.
class Derived : public Base {
  BF_COMPONENT(Derived, Base)
};

TEST_F(Lifecycle, FindByTypeSeesActiveObjectsInCreationOrderAndFindsDerivedTypes) {
  // Made before the others yet inactive, so the searches below have to pass over it.
  SceneObject& hidden = engine.CreateObject("hidden", nullptr, false);
  hidden.Add<Derived>();
  SceneObject& first = engine.CreateObject("first");
  first.Add<Derived>();
  SceneObject& second = engine.CreateObject("second");
  second.Add<Base>();
  EXPECT_EQ(&engine.FindByType<Base>()->Object(), &first);
  EXPECT_EQ(&engine.FindByType<Derived>()->Object(), &first);
  std::vector<Base*> all;
  engine.FindAllByType(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[1]->Object(), &second);
  // Takes effect on searches at once, without a frame. With the other Derived object still hidden,
  // none is left to find.
  first.SetActive(false);
  EXPECT_EQ(&engine.FindByType<Base>()->Object(), &second);
  EXPECT_EQ(engine.FindByType<Derived>(), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(&engine.FindByType<Derived>()->Object(), &hidden) << "creation order, not activation";
}

// --- transform ---

TEST(TransformTest, WorldValuesFollowTheParents) {
  Engine engine;
  SceneObject& parent = engine.CreateObject("p");
  parent.GetTransform().SetLocalPosition({1, 2, 3});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& child = engine.CreateObject("c", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // The parent's scale makes (0, 0, 1) into (0, 0, 2), its turn of 90 degrees about y makes that
  // (2, 0, 0), and its position (1, 2, 3) brings it to (3, 2, 3).
  Vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  // Sets a world position, so the local one has to be worked back through the parent's position,
  // turn and scale.
  child.GetTransform().SetPosition({0, 0, 0});
  Vec3 back = child.GetTransform().Position();
  EXPECT_NEAR(glm::length(back), 0, 1e-5);
  EXPECT_EQ(parent.FindChild("c"), &child);
  EXPECT_EQ(parent.GetTransform().Child(0), &child);

  // Without its parent the child's local position is its world position, so it must be rewritten
  // for the child to stay at the origin.
  child.SetParent(nullptr, /*worldPositionStays=*/true);
  EXPECT_NEAR(glm::length(child.GetTransform().Position()), 0, 1e-5);
  EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST(EulerTest, RoundTripsThroughQuaternions) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 0, 320}, {45, 270, 0}, {350, 5, 180}};
  for (const Vec3& e : cases) {
    Vec3 back = ToEulerDegrees(EulerDegrees(e));
    Quat a = EulerDegrees(e), b = EulerDegrees(back);
    // Different angles can describe the same rotation, so the rotations are compared and not the
    // angles. The absolute value is needed because a quaternion and its negative are the same
    // rotation, with a dot product of -1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
  }
  // A negative angle comes back as its positive equal: -40 becomes 320.
  Vec3 z = ToEulerDegrees(EulerDegrees({0, 0, -40}));
  EXPECT_NEAR(z.z, 320, 1e-3);
}

}  // namespace
}  // namespace bf

namespace bf {
namespace {

class Tagged : public Behaviour {
  BF_COMPONENT(Tagged, Behaviour)
  int value = 0;
  // Starts at -1 to tell "not created yet" apart from "created before value was set", which would
  // leave 0.
  int valueAtCreate = -1;
  void OnCreate() override { valueAtCreate = value; }
};

TEST_F(Lifecycle, InstantiateBuildsACopyWhoseBehavioursAreCreatedOnceItsFieldsAreSet) {
  Template crate{[](Engine& e) -> SceneObject& {
    SceneObject& root = e.CreateObject("crate");
    // The value is set after Add returns, so OnCreate can see 7 only if it is held back until the
    // whole template has been built.
    root.Add<Tagged>().value = 7;
    SceneObject& lid = e.CreateObject("lid", &root);
    lid.GetTransform().SetLocalPosition({0, 1, 0});
    return root;
  }};
  SceneObject& a = engine.Instantiate(crate, {5, 0, 0}, EulerDegrees({0, 90, 0}));
  SceneObject& b = engine.Instantiate(crate, {-5, 0, 0}, kIdentityRotation);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.Get<Tagged>()->valueAtCreate, 7) << "OnCreate after the template has run";
  EXPECT_NEAR(a.GetTransform().Position().x, 5, 1e-5);
  // The lid sits straight above the crate, so turning the crate about y leaves its height at 1.
  EXPECT_NEAR(a.FindChild("lid")->GetTransform().Position().y, 1, 1e-5);
  EXPECT_NEAR(b.GetTransform().Position().x, -5, 1e-5);
}

TEST_F(Lifecycle, TheStoreIsSavedAtTheEndOfAFrameThatChangedItAndOnPause) {
  Frames(1);
  // Counted after a first frame, so whatever was saved while starting up does not enter the
  // comparison.
  int saves = prefs.SaveCount();
  Frames(3);
  EXPECT_EQ(prefs.SaveCount(), saves) << "nothing changed, nothing written";
  prefs.SetInt("k", 1);
  prefs.SetInt("k", 2);
  Frames(1);
  EXPECT_EQ(prefs.SaveCount(), saves + 1) << "once for the frame";
  prefs.SetInt("k", 3);
  // Pausing writes the change at once, without waiting for a frame to end.
  runtime.Pause(true);
  EXPECT_EQ(prefs.SaveCount(), saves + 2);
  prefs.SetInt("k", 4);
  // No frame runs between the last change and quitting, so Quit itself has to write it.
  runtime.Quit();
  EXPECT_EQ(prefs.SaveCount(), saves + 3);
}

TEST_F(Lifecycle, PersistentObjectsRunFirstAndSurviveLoads) {
  SceneList scenes;
  scenes.Add({"A", [](Engine& e) { e.CreateObject("scene").Add<Recorder>().notePhysics = false; }});
  engine.SetSceneList(std::move(scenes));
  engine.LoadScene(0);
  Frames(1);
  SceneObject& late = engine.CreateObject("late");
  late.Add<Recorder>().notePhysics = false;
  engine.MarkPersistent(late);
  // Lets the new object through its OnCreate and OnFirstFrame, which are then thrown away; the
  // next frame shows the plain running order.
  Frames(1);
  TakeCalls();
  Frames(1);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"late.OnFrame", "scene.OnFrame"}))
      << "persistent objects first, though made later";
  engine.LoadScene(0);
  Frames(1);
  EXPECT_NE(engine.FindObjectByName("late"), nullptr);
}

// Marks another object persistent in its first OnFrame.
class Adopter : public Recorder {
  BF_COMPONENT(Adopter, Recorder)
  Ref<SceneObject> adopt;
  void OnFrame() override {
    Recorder::OnFrame();
    if (SceneObject* o = adopt.Get()) GetEngine().MarkPersistent(*o);
    // Emptied after use, so the object is adopted once. The test fills it after a first frame, and
    // the next OnFrame acts on it.
    adopt.Reset();
  }
};

// An object made persistent by a persistent object's OnFrame runs with the persistent ones in
// that same frame, in creation order, and not again with the scene's.
TEST_F(Lifecycle, AnObjectMadePersistentDuringTheFrameRunsWithThePersistentOnes) {
  SceneObject& keeper = engine.CreateObject("keeper");
  Adopter& adopter = keeper.Add<Adopter>();
  adopter.notePhysics = false;
  engine.MarkPersistent(keeper);
  engine.CreateObject("scene").Add<Recorder>().notePhysics = false;
  // Made after the scene's object and so behind it at first. Once adopted it has to come ahead.
  SceneObject& joiner = engine.CreateObject("joiner");
  joiner.Add<Recorder>().notePhysics = false;
  Frames(1);
  TakeCalls();
  adopter.adopt = Ref<SceneObject>(joiner);
  // The first round is the frame in which the joiner changes sides, where it could be run twice or
  // left out; the second shows that the order then holds.
  for (int frame = 0; frame < 2; ++frame) {
    Frames(1);
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"keeper.OnFrame", "joiner.OnFrame", "scene.OnFrame"}))
        << "frame " << frame;
  }
}

}  // namespace
}  // namespace bf
