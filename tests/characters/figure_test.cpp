/*
 * Plays the figures' animation states and checks the result by where the bones, hats, labels and
 * body parts end up. The fixture builds figures that share one animation set, and the tests drive
 * them through their Animator and step the engine before measuring. Pose tests compare a few world
 * landmarks with loose bounds, while the repeatability tests compare floats and matrices exactly.
 * The crowd tests at the end run their own seeded Runtime, so two crowds match only if they make
 * the same random draws in the same order.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "characters/figure_animations.h"
#include "characters/figure_poses.h"
#include "meta/hat_controller.h"
#include "platform/anim/animator.h"
#include "platform/prefs/memory_preferences_store.h"
#include "platform/render/body_renderer.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "scenes/figure.h"
#include "scenes/scene_parts.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

using namespace figure;

// The crowd tests index this with draws from 0 to 9, so it must keep at least ten entries.
const char* const kStates[] = {"Idle",  "Running", "Death", "Gangnam Style", "Pose1",
                               "Pose2", "Pose3",   "Jump",  "Pushing",       "Pulling"};

// Where the figure's landmarks are in the world.
struct Landmarks {
  // Index 0 is the left side and 1 the right. A figure facing +z has its right hand at the greater
  // x.
  Vec3 hips, head, hand[2], foot[2];
};

Animator& AnimatorOf(SceneObject& figure) {
  return *figure.Get<Animator>();
}

Landmarks Measure(const SceneObject& figure) {
  const Rig& rig = figure.Get<Animator>()->rig;
  // Takes a point in a bone's own space into the world. The slot must hold a bone, so this
  // measures full contestants only: a simple figure has no shins.
  auto at = [&](int slot, Vec3 local) {
    return rig.Bone(slot)->GetTransform().TransformPoint(local);
  };
  Landmarks m;
  m.hips = at(kHips, {0, 0, 0});
  // The landmarks lie off the bones' origins: up from the head bone, and down the forearm and shin
  // to the hand and foot.
  m.head = at(kHead, {0, 0.19f, 0});
  for (int s = 0; s < 2; ++s) {
    // Adding s relies on the right limb's slot coming straight after the left one's.
    m.hand[s] = at(kForearmL + s, {0, -0.29f, 0});
    m.foot[s] = at(kShinL + s, {0, -0.45f, 0});
  }
  return m;
}

// Every bone's local pose, to compare two figures exactly.
std::vector<float> PoseOf(const SceneObject& figure) {
  // Seven floats for each bone, position then rotation. Empty slots are skipped, so only figures
  // of the same build give lists that line up. The values are local, so where the figure itself
  // stands does not count.
  std::vector<float> out;
  const Rig& rig = figure.Get<Animator>()->rig;
  for (int slot = 0; slot < rig.SlotCount(); ++slot) {
    SceneObject* bone = rig.Bone(slot);
    if (!bone) continue;
    const Transform& t = bone->GetTransform();
    for (float v :
         {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z, t.LocalRotation().w,
          t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z})
      out.push_back(v);
  }
  return out;
}

class FigureTest : public test::EngineTest {
 protected:
  SceneObject& Make(parts::FigureOptions options = {}) {
    // Figures made without a set of their own share the fixture's, so many can be made in a test
    // without building the animations again.
    if (!options.animations) options.animations = animations;
    SceneObject& figure = parts::Figure(engine, options);
    Frames(1);
    return figure;
  }

  // The argument is the name of the bool that starts and ends a push, which the tests below set.
  std::shared_ptr<AnimationSet> animations = MakeAnimations("pushing");
};

// What each state must look like: a figure that faces +z from the origin, measured at a
// moment of the state (and, for moving states, over a while).
struct Look {
  // The direction goes to the animator before the state plays. The check gets a figure at the very
  // start of the state and runs the time it needs itself, so its waits add up.
  const char* state;
  float direction;
  std::function<void(SceneObject&)> check;
};

// The height under which a foot counts as on the ground; the slack leaves room for the ankle's
// bend in a pose.
constexpr float kFloor = 0.08f;

void ExpectStanding(const Landmarks& m) {
  EXPECT_GT(m.head.y, 1.6f);
  EXPECT_LT(m.foot[0].y, kFloor);
  EXPECT_LT(m.foot[1].y, kFloor);
}

TEST_F(FigureTest, EveryStateShowsItsOwnPose) {
  const std::vector<Look> looks = {
      {"Idle", 0,
       [this](SceneObject& f) {
         Seconds(1);
         Landmarks m = Measure(f);
         ExpectStanding(m);
         EXPECT_LT(m.hand[0].y, m.hips.y) << "arms down";
       }},
      {"Running", 0,
       [this](SceneObject& f) {
         // Over a stride each foot passes the other, and so do the hands, the other way.
         float most = -1, least = 1;
         // The span must be long enough to catch both extremes of the stride, since each foot has
         // to lead by more than 0.4 once.
         for (int i = 0; i < 40; ++i) {
           Frames(1);
           Landmarks m = Measure(f);
           float ahead = m.foot[0].z - m.foot[1].z;
           most = std::max(most, ahead);
           least = std::min(least, ahead);
           // Arms are judged only when the legs are wide apart, as near the crossing both gaps are
           // close to zero and their signs tell little. A negative product means opposite signs:
           // feet 0.9 and hands -0.5 give -0.45.
           if (std::abs(ahead) > 0.8f) {
             EXPECT_LT((m.hand[0].z - m.hand[1].z) * ahead, 0) << "arms swing against legs";
           }
         }
         EXPECT_GT(most, 0.4f);
         EXPECT_LT(least, -0.4f);
       }},
      {"Death", 0,
       [this](SceneObject& f) {
         Seconds(0.2);
         EXPECT_GT(Measure(f).head.y, 1.0f) << "still falling";
         Seconds(0.8);
         Landmarks lying = Measure(f);
         EXPECT_LT(lying.head.y, 0.4f);
         EXPECT_LT(lying.hips.y, 0.3f);
         EXPECT_LT(lying.head.z, -1.0f) << "fell on its back";
         Seconds(2);
         // Compared exactly: the state must hold its last pose, without looping or drifting.
         EXPECT_EQ(Measure(f).head, lying.head) << "and lies still";
       }},
      {"Gangnam Style", 0,
       [this](SceneObject& f) {
         // Both start beyond what the hips can reach, so the first frame replaces them.
         float low = 9, high = -9;
         for (int i = 0; i < 60; ++i) {
           Frames(1);
           Landmarks m = Measure(f);
           low = std::min(low, m.hips.y);
           high = std::max(high, m.hips.y);
         }
         EXPECT_GT(high - low, 0.06f) << "hops";
         Landmarks m = Measure(f);
         EXPECT_LT(m.hips.y, kHipHeight - 0.02f) << "on bent knees";
         EXPECT_GT(m.hand[0].z, m.hips.z + 0.2f) << "hands on the reins in front";
         EXPECT_LT(std::abs(m.hand[0].x - m.hand[1].x), 0.25f) << "crossed";
       }},
      {"Pose1", 0,
       [this](SceneObject& f) {
         Seconds(0.5);
         Landmarks m = Measure(f);
         ExpectStanding(m);
         EXPECT_GT(std::min(m.hand[0].y, m.hand[1].y), m.head.y) << "both hands up";
       }},
      {"Pose2", 0,
       [this](SceneObject& f) {
         Seconds(0.5);
         Landmarks m = Measure(f);
         EXPECT_GT(m.foot[0].y, 0.3f) << "left foot up";
         EXPECT_LT(m.foot[1].y, kFloor);
         EXPECT_GT(m.hand[1].x - m.hand[0].x, 1.2f) << "arms out";
       }},
      {"Pose3", 0,
       [this](SceneObject& f) {
         Seconds(0.5);
         Landmarks m = Measure(f);
         ExpectStanding(m);
         EXPECT_GT(m.hand[1].y, m.head.y) << "right hand points up";
         EXPECT_LT(std::abs(m.hand[0].y - m.hips.y), 0.25f) << "left hand on the hip";
       }},
      {"Jump", 0,
       [this](SceneObject& f) {
         Seconds(0.4);
         EXPECT_LT(Measure(f).hips.y, kHipHeight - 0.2f) << "crouches";
         // The waits add up to 0.875 s, the top of the jump; the next one ends at 1.875 s, when
         // the figure must stand again.
         Seconds(0.475);
         Landmarks top = Measure(f);
         EXPECT_GT(top.foot[0].y, 0.6f) << "in the air at the top of the jump";
         Seconds(1);
         ExpectStanding(Measure(f));
       }},
      {"Pushing", 1,
       [this](SceneObject& f) {
         Seconds(0.5);
         Landmarks m = Measure(f);
         EXPECT_GT(m.head.z - std::min(m.foot[0].z, m.foot[1].z), 0.7f) << "leans into it";
         EXPECT_GT(m.hand[0].z, m.head.z) << "hands out in front";
         // The lower foot is enough here, because the other may be lifted in mid-step.
         EXPECT_LT(std::min(m.foot[0].y, m.foot[1].y), kFloor);
       }},
      {"Pushing", -1,
       [this](SceneObject& f) {
         Seconds(0.5);
         Landmarks m = Measure(f);
         EXPECT_LT(m.head.z, m.hips.z) << "pushed back, it leans back";
       }},
      {"Pulling", 0,
       [this](SceneObject& f) {
         Seconds(0.5);
         Landmarks m = Measure(f);
         // Behind the rearmost foot, not just behind the hips as when pushed back.
         EXPECT_LT(m.head.z, std::min(m.foot[0].z, m.foot[1].z) - 0.2f) << "leans back";
         EXPECT_GT(m.hand[0].z, m.hips.z + 0.2f) << "holds the rope in front";
         EXPECT_LT(std::max(m.foot[0].y, m.foot[1].y), 0.15f);
       }},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.state) + " " + std::to_string(look.direction));
    SceneObject& figure = Make();
    Animator& animator = AnimatorOf(figure);
    // Set before Play, so that the state begins with its direction already in place.
    animator.SetFloat("direction", look.direction);
    animator.Play(look.state);
    look.check(figure);
    engine.Destroy(figure);
    Frames(1);
  }
}

TEST_F(FigureTest, AStateLooksTheSameWhateverPlayedBeforeIt) {
  for (const char* state : kStates) {
    SceneObject& fresh = Make();
    AnimatorOf(fresh).Play(state);
    // Taken right after Play with no frame between, as for the figure compared with it, so both
    // show the state's first pose. Play must therefore write the bones at once.
    std::vector<float> expected = PoseOf(fresh);
    for (const char* before : kStates) {
      SCOPED_TRACE(std::string(before) + " then " + state);
      SceneObject& figure = Make();
      Animator& animator = AnimatorOf(figure);
      // The earlier state runs with another direction, then it goes back to 0 to match the fresh
      // figure, which never had one set. A bone that the new state leaves unwritten would keep its
      // old value and fail the exact comparison.
      animator.SetFloat("direction", 1);
      animator.Play(before);
      Seconds(0.7);
      animator.SetFloat("direction", 0);
      animator.Play(state);
      EXPECT_EQ(PoseOf(figure), expected);
      engine.Destroy(figure);
    }
    engine.Destroy(fresh);
    Frames(1);
  }
}

TEST_F(FigureTest, RunningAndPushingBoolsSwitchFromStandingButNotFromTheFloor) {
  SceneObject& figure = Make();
  Animator& a = AnimatorOf(figure);
  EXPECT_EQ(a.CurrentState(), "Idle");
  a.SetBool("running", true);
  EXPECT_EQ(a.CurrentState(), "Running");
  a.SetBool("running", false);
  EXPECT_EQ(a.CurrentState(), "Idle");
  a.Play("Pose2");
  a.SetBool("running", true);
  EXPECT_EQ(a.CurrentState(), "Running") << "a posing figure runs off";

  // The scene names the push's bool; "direction" is read back as the push-off does.
  a.SetBool("pushing", true);
  EXPECT_EQ(a.CurrentState(), "Pushing");
  a.SetFloat("direction", -0.4f);
  EXPECT_FLOAT_EQ(a.GetFloat("direction"), -0.4f);
  a.SetBool("pushing", false);
  // "running" is still true from the step before the push, yet the figure goes to Idle: setting a
  // bool moves the state, its standing value does not.
  EXPECT_EQ(a.CurrentState(), "Idle");

  for (const char* final : {"Death", "Gangnam Style", "Jump"}) {
    a.Play(final);
    // "running" may still be true from earlier, so it is cleared first to make the next line a
    // real change from false to true.
    a.SetBool("running", false);
    a.SetBool("running", true);
    a.SetBool("pushing", true);
    a.SetBool("pushing", false);
    EXPECT_EQ(a.CurrentState(), final);
  }
  EXPECT_TRUE(logs.empty());
}

TEST_F(FigureTest, ChildTwoCarriesTheRendererOfTheWholeBody) {
  for (bool simple : {false, true}) {
    SCOPED_TRACE(simple ? "crowd follower" : "contestant");
    SceneObject& a = Make({.simple = simple});
    SceneObject& b = Make({.simple = simple});
    // Stops the test before the fixed index 2 is used below. The order of a figure's children is
    // part of what callers rely on.
    ASSERT_GE(a.ChildCount(), 3u);
    EXPECT_EQ(a.Child(0)->Name(), "Hips");
    auto* body = dynamic_cast<BodyRenderer*>(a.Child(2)->Get<Renderer>());
    ASSERT_NE(body, nullptr);
    // Every bone carries a shape of the body.
    const Rig& rig = AnimatorOf(a).rig;
    for (int slot = 0; slot < rig.SlotCount(); ++slot) {
      // A follower leaves some slots empty, and those need no shape.
      if (!rig.Bone(slot)) continue;
      bool shaped = false;
      for (const BodyPart& part : body->parts)
        shaped = shaped || part.bone.Get() == rig.Bone(slot);
      EXPECT_TRUE(shaped) << "bone " << slot;
    }
    EXPECT_EQ(rig.Bone(kShinL) == nullptr, simple) << "a follower has no knees";

    // Marking one contestant's body marks that one only.
    body->material.shader = "outline";
    EXPECT_EQ(b.Child(2)->Get<Renderer>()->material.shader, "lit");

    // The follower's figure poses through the same states.
    AnimatorOf(a).Play("Death");
    Seconds(1);
    EXPECT_LT(rig.Bone(kHead)->GetTransform().Position().y, 0.5f);
    engine.Destroy(a);
    engine.Destroy(b);
    Frames(1);
  }
}

TEST_F(FigureTest, TheNumberLabelStaysOverItsFigureOnScreenAndGoesWithIt) {
  SceneObject& camera = engine.CreateObject("Main Camera");
  camera.Add<Camera>();
  camera.GetTransform().SetPosition({0, 2, -8});
  SceneObject& plain = Make();
  EXPECT_EQ(parts::NumberLabelOf(plain), nullptr);
  SceneObject& figure = Make({.numberLabel = true});
  Label* number = parts::NumberLabelOf(figure);
  ASSERT_NE(number, nullptr);
  number->text = "17";

  // Dereferences the result, so the point asked for must have a place on the screen.
  auto onScreen = [&](Vec3 world) { return *camera.Get<Camera>()->WorldToScreenPoint(world); };
  auto label = [&] { return engine.UI().RectOf(number->Object()).center; };
  Frames(1);
  Vec2 head = onScreen(parts::HeadOf(figure)->GetTransform().Position());
  EXPECT_NEAR(label().x, head.x, 1.0f);
  // Screen y grows downwards, so a smaller y is higher.
  EXPECT_LT(label().y, head.y - 40) << "above the head";

  // It follows the figure, and keeps over where the head stood when the figure falls.
  figure.GetTransform().SetPosition({2, 0, 3});
  AnimatorOf(figure).Play("Death");
  Seconds(1);
  Vec2 feet = onScreen(figure.GetTransform().Position());
  EXPECT_NEAR(label().x, feet.x, 1.0f);
  // Measured from a point 1.9 over the figure's root, not from the head, which by now lies near
  // the floor.
  EXPECT_LT(label().y, onScreen(figure.GetTransform().Position() + Vec3(0, 1.9f, 0)).y);

  // Taken while the label still exists; the reference turns false once the object is gone.
  Ref<SceneObject> labelObject(number->Object());
  engine.Destroy(figure);
  Frames(1);
  EXPECT_FALSE(labelObject) << "the label goes with its contestant";
}

TEST_F(FigureTest, TheCharactersHatStaysOnItsHeadWhenItFalls) {
  SceneObject& character = parts::Character(engine, {0, 0, 0});
  Frames(1);
  character.Get<HatController>()->ActivateHats(0);
  SceneObject* hat = character.Get<HatController>()->_hats[0].Get();
  ASSERT_TRUE(hat->ActiveInHierarchy());
  // A difference in height while standing, compared below with a full distance. The two agree
  // because the hat sits straight above the head's origin, and the distance still holds when the
  // head has tipped over.
  float standingGap =
      hat->GetTransform().Position().y - parts::HeadOf(character)->GetTransform().Position().y;
  AnimatorOf(character).Play("Death");
  Seconds(1);
  EXPECT_LT(hat->GetTransform().Position().y, 0.6f);
  EXPECT_NEAR(glm::distance(hat->GetTransform().Position(),
                            parts::HeadOf(character)->GetTransform().Position()),
              standingGap, 1e-3);
}

// Two runs of one crowd, its states drawn from the seeded random source, pose it identically.
std::vector<float> CrowdRun(uint64_t seed) {
  // Declared before the runtime built on it, so it is destroyed after it.
  MemoryPreferencesStore prefs;
  Runtime runtime(prefs, seed);
  Engine& engine = runtime.GetEngine();
  auto animations = MakeAnimations("pushing");
  std::vector<SceneObject*> crowd;
  for (int i = 0; i < 12; ++i)
    crowd.push_back(&parts::Figure(engine, {.simple = i % 3 == 0, .animations = animations}));
  runtime.Frame(0);
  for (int frame = 0; frame < 300; ++frame) {
    for (SceneObject* figure : crowd) {
      Animator& a = *figure->Get<Animator>();
      // Each figure draws once a frame in a fixed order, and a draw of 11 takes a second number.
      // Draws above 12 change nothing, so states get time to play between changes.
      int draw = engine.GetRandom().Range(0, 40);
      if (draw < 10) a.Play(kStates[draw]);
      if (draw == 10) a.SetBool("running", !a.GetBool("running"));
      if (draw == 11) a.SetFloat("direction", engine.GetRandom().Range(-1.0f, 1.0f));
      if (draw == 12) a.IsInPlayback() ? a.LeavePlayback() : a.EnterPlayback();
    }
    runtime.Frame(1.0 / 60);
  }
  std::vector<float> poses;
  for (SceneObject* figure : crowd) {
    std::vector<float> pose = PoseOf(*figure);
    poses.insert(poses.end(), pose.begin(), pose.end());
  }
  return poses;
}

TEST(FigureCrowdTest, TwoRunsOfOneSceneGiveIdenticalPoses) {
  std::vector<float> first = CrowdRun(11);
  EXPECT_EQ(first, CrowdRun(11));
  // Guards the check above, which would also pass if the draws never reached the poses.
  EXPECT_NE(first, CrowdRun(12)) << "the draws do change the crowd";
}

// Every part of every body where the renderer places it, to compare two crowds exactly. The
// renderer places a body's parts all at once: each where it alone would be placed.
std::vector<Mat4> PartsOf(const std::vector<SceneObject*>& crowd) {
  std::vector<Mat4> out;
  std::vector<PlacedBodyPart> placed;
  for (SceneObject* figure : crowd) {
    const auto& body = *figure->Child(2)->Get<BodyRenderer>();
    body.PartsToWorld(placed);
    size_t next = 0;
    for (const BodyPart& part : body.parts) {
      // A part that is not placed still gets an entry, so that an index means the same part in
      // both crowds.
      Mat4 m(0.0f);
      if (body.PartToWorld(part, m)) {
        // The batch must hold the placed parts in the body's order, with the same matrix to the
        // bit. The size test comes first to keep the index in range.
        EXPECT_TRUE(next < placed.size() && placed[next].part == &part && placed[next].model == m)
            << figure->Name() << ", part " << &part - body.parts.data();
        ++next;
      }
      out.push_back(m);
    }
    // Catches parts that the batch placed but the single call did not. It also needs the batch
    // call to replace what the vector held for the figure before.
    EXPECT_EQ(next, placed.size());
  }
  return out;
}

// A crowd drawn from shared poses and the same crowd posed figure by figure, driven by the
// same draws: mostly in step, with members leaving and rejoining it (states, bools, floats,
// playback), a follower and a contestant of another build mixed in, placed, turned and scaled
// apart, some under a moving parent; one member goes and one loses a bone half-way. Every
// part is placed the same to the bit in every frame, and the bones agree once all have left
// the step.
TEST(FigureCrowdTest, ACrowdDrawnFromSharedPosesIsPlacedAsOnePosedFigureByFigure) {
  struct Crowd {
    // The order of these members matters: the runtime is built on the preferences, and the engine
    // reference is taken from the runtime. The seed is the same for both crowds.
    MemoryPreferencesStore prefs;
    Runtime runtime{prefs, 3};
    Engine& engine = runtime.GetEngine();
    std::vector<SceneObject*> members;
    SceneObject* carrier = nullptr;
    explicit Crowd(bool shared) {
      auto animations = MakeAnimations("pushing");
      carrier = &engine.CreateObject("Carrier");
      carrier->GetTransform().SetLocalEulerAngles({0, 30, 0});
      for (int i = 0; i < 16; ++i) {
        SceneObject& f = parts::Figure(
            engine, {.simple = i != 5, .crowdInStep = shared, .animations = animations});
        // Members 1, 5, 9 and 13 ride on the carrier. Their place, turn and scale are set after
        // this, so they are local to it.
        if (i % 4 == 1) f.SetParent(carrier);
        f.GetTransform().SetLocalPosition({static_cast<float>(i % 4) - 1.5f, 0, i * 0.5f});
        f.GetTransform().SetLocalEulerAngles({0, i * 23.0f, 0});
        f.GetTransform().SetLocalScale(Vec3(0.6f + 0.05f * static_cast<float>(i % 3)));
        f.Get<Animator>()->SetBool("running", true);
        members.push_back(&f);
      }
      runtime.Frame(0);
    }
    void Step(int frame) {
      Random& random = engine.GetRandom();
      for (SceneObject* figure : members) {
        Animator& a = *figure->Get<Animator>();
        // Back in step every so often, as a crowd that is told to run at once.
        if (frame % 100 == 0) a.Play("Running");
        // About 16 draws in 2000 do something. Over 400 frames of some 16 members that is around
        // 50 changes, enough to break members out of step while most stay in it.
        int draw = random.Range(0, 2000);
        if (draw < 10) a.Play(kStates[draw]);
        if (draw >= 10 && draw < 14) a.SetBool("running", !a.GetBool("running"));
        if (draw == 14) a.SetFloat("direction", random.Range(-1.0f, 1.0f));
        if (draw == 15) a.IsInPlayback() ? a.LeavePlayback() : a.EnterPlayback();
      }
      if (frame == 150) {
        engine.Destroy(*members[3]);
        // Erased at once, so that neither the steps nor the comparison touch the destroyed figure.
        // The later members move down one, so members[6] on the next line is the one made as
        // number 7.
        members.erase(members.begin() + 3);
        engine.Destroy(*members[6]->Get<Animator>()->rig.Bone(kUpperArmL));
      }
      // Moves the parent every frame, so a part placed from a stale parent transform would show up
      // as a difference.
      carrier->GetTransform().SetLocalPosition({0, 0, frame * 0.01f});
      runtime.Frame(1.0 / 60);
    }
  };
  Crowd shared(true), posed(false);
  int inStep = 0;
  for (int frame = 0; frame < 400; ++frame) {
    shared.Step(frame);
    posed.Step(frame);
    for (SceneObject* figure : shared.members)
      inStep += figure->Get<Animator>()->PoseInStep() != nullptr;
    std::vector<Mat4> drawn = PartsOf(shared.members), expected = PartsOf(posed.members);
    // Must come before the mismatch search, which stops at the end of the shorter list and would
    // miss extra parts.
    ASSERT_EQ(drawn.size(), expected.size());
    auto [part, _] = std::ranges::mismatch(drawn, expected);
    ASSERT_TRUE(part == drawn.end()) << "frame " << frame << ", part " << part - drawn.begin();
  }
  // The count adds up members over frames, so this asks for more than three in step in an average
  // frame. Without it the comparison could pass with no shared pose ever used.
  EXPECT_GT(inStep, 400 * 3) << "much of the crowd was drawn from shared poses";

  for (auto* crowd : {&shared, &posed})
    for (size_t i = 0; i < crowd->members.size(); ++i) {
      Animator& a = *crowd->members[i]->Get<Animator>();
      // Sharing goes off before Play, so that the new state is written to each member's own bones,
      // which are compared next without another frame. The states repeat after ten, so member 10
      // plays the same one as member 0.
      a.sharePoseInStep = false;
      a.Play(kStates[i % std::size(kStates)]);
    }
  for (size_t i = 0; i < shared.members.size(); ++i) {
    EXPECT_EQ(shared.members[i]->Get<Animator>()->PoseInStep(), nullptr);
    EXPECT_EQ(PoseOf(*shared.members[i]), PoseOf(*posed.members[i])) << "member " << i;
  }
}

}  // namespace
}  // namespace bf
