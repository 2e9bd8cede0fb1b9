#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/timer_ui_controller.h"
#include "minigames/candy_carving/candy_case.h"
#include "minigames/candy_carving/candy_challenge_manager.h"
#include "minigames/candy_carving/click_on_object.h"
#include "minigames/shared/case_find.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_service.h"
#include "scenes/hud_widgets.h"
#include "scenes/scene_parts.h"
#include "tests/support/game_harness.h"
#include "ui/force_bar.h"
#include "ui/radial_bar.h"

namespace bf {
namespace {

using test::GameHarness;

// Where the tests hold their press: away from every control.
constexpr Vec2 kHoldPoint{540, 1300};
constexpr Vec2 kZone{25, 45};

// A form: the spacing of its markers along x, and which of them carry a piece.
struct FormLayout {
  float spacing = 0.01f;
  std::vector<bool> pieces;
};

// A candy case as the scene makes one: child 0 the lid, then the forms, then `extras`
// children that are no forms.
SceneObject& FixtureCase(Engine& e, int index, const std::vector<FormLayout>& forms, int extras) {
  SceneObject& box = e.CreateObject("Candy " + std::to_string(index));
  box.GetTransform().SetPosition({0.4f * static_cast<float>(index), 0, 0});
  box.Add<BoxCollider>(Vec3(0.3f, 0.08f, 0.3f));
  box.Add<CaseFind>();
  box.Add<ClickOnObject>();
  e.CreateObject("Lid", &box);
  int f = 0;
  for (const FormLayout& layout : forms) {
    SceneObject& form = e.CreateObject("Form " + std::to_string(f++), &box);
    form.Add<CandyCase>();
    for (size_t m = 0; m < layout.pieces.size(); ++m) {
      SceneObject& marker = e.CreateObject("Marker " + std::to_string(m), &form);
      marker.GetTransform().SetLocalPosition({layout.spacing * static_cast<float>(m), 0, 0});
      if (!layout.pieces[m]) continue;
      SceneObject& piece = e.CreateObject("Piece", &marker);
      piece.Add<BoxCollider>(Vec3(0.01f));
      piece.Add<Rigidbody>().isKinematic = true;
    }
    form.SetActive(false);
  }
  for (int x = 0; x < extras; ++x)
    e.CreateObject("Tin", &box);
  return box;
}

struct CaseLayout {
  std::vector<FormLayout> forms;
  int extras = 0;
};

// A challenge level of candy cases, the knife, the two bars and the challenge timer.
GameHarness::Options Level(std::vector<CaseLayout> cases, uint64_t seed = 5) {
  GameHarness::Options o;
  o.seed = seed;
  o.scenes = [cases](const BuildSettings& settings) {
    std::vector<GameScene> scenes = test::ScenesNamed(settings, {"Startup", "Playground"});
    auto build = [cases](Engine& e) {
      parts::MainCamera(e, {0.6f, 1.2f, -1.2f}, {45, 0, 0}, Color{});
      TimerUIController& timer = parts::Hud(e, "Cut");
      SceneObject& hud = *timer.Object().Parent();
      auto& manager = e.CreateObject("CandyChallengeManager").Add<CandyChallengeManager>();
      manager.timer = Ref<TimerUIController>(timer);
      manager._forceBar = Ref<ForceBar>(parts::ForceBarGauge(e, hud, kZone));
      manager._breakFailBar = Ref<RadialBar>(parts::RadialTimer(e, hud));
      manager._lookAtCasesPos = {0.6f, 1.2f, -1.2f};
      manager._lookAtCasesRotEuler = {45, 0, 0};
      for (size_t i = 0; i < cases.size(); ++i)
        manager._cases.emplace_back(
            FixtureCase(e, static_cast<int>(i), cases[i].forms, cases[i].extras)
                .Get<ClickOnObject>());
      SceneObject& knife = e.CreateObject("Knife");
      e.CreateObject("Sparks", &knife).Add<ParticleEffect>();
      manager.knife = Ref<SceneObject>(knife);
    };
    scenes.insert(scenes.begin() + 1, GameScene{"CandyFixture", build, nullptr});
    return scenes;
  };
  return o;
}

class CandyTest : public ::testing::Test {
 protected:
  void Boot(GameHarness::Options options) {
    h = std::make_unique<GameHarness>(std::move(options));
    h->BootToFirstLevel();
    manager = h->engine.FindByType<CandyChallengeManager>();
  }
  // The starting tap, and the time for the camera to turn to the cases.
  void StartChallenge() {
    h->Tap(0.5f, 0.1f);
    ASSERT_TRUE(h->Game().IsCurrentGameStarted);
    h->Seconds(0.6);
  }
  // Chooses a case; the knife runs while the tap's press lasts, then pauses.
  void Choose(int index) { h->TapObject("Candy " + std::to_string(index)); }
  void Hold() {
    h->engine.Input().Press(0, kHoldPoint);
    h->Frames(1);
  }
  void Lift() {
    h->engine.Input().Release(0, kHoldPoint);
    h->Frames(1);
  }
  // A tap on the force bar that its judge sees with this value.
  void TapBarAt(float value) {
    ForceBar& bar = Bar();
    ASSERT_TRUE(bar.isBarRunning);
    bar.currentValue = value;
    h->engine.Input().Press(0, kHoldPoint);
    h->engine.Input().Release(0, kHoldPoint);
    h->Frames(2);
  }
  ForceBar& Bar() const { return *manager->_forceBar; }
  bool BarShown() const { return Bar().Object().ActiveInHierarchy() && Bar().isBarRunning; }
  SceneObject& Knife() const { return *manager->knife; }
  float KnifeX() const { return Knife().GetTransform().Position().x; }
  SceneObject* Marker(int caseIndex, int form, int marker) const {
    return h->Find("Candy " + std::to_string(caseIndex))
        ->Child(static_cast<size_t>(form + 1))
        ->Child(static_cast<size_t>(marker));
  }
  std::vector<std::string> Ends() const { return h->Texts("end", "fail"); }

  std::unique_ptr<GameHarness> h;
  CandyChallengeManager* manager = nullptr;
};

TEST_F(CandyTest, TheRealScenesCasesEachHoldFourFormsOfFifteenToTwentyThreeSecondsOfCutting) {
  Boot({.scenes = [](const BuildSettings& s) {
    return test::ScenesNamed(s, {"Startup", "CandyCarving", "Playground"});
  }});
  ASSERT_EQ(manager->_cases.size(), 4u);
  for (int c = 0; c < 4; ++c) {
    SceneObject& box = *h->Find("Candy " + std::to_string(c));
    ASSERT_EQ(CandyChallengeManager::FormsOf(box).size(), 4u);
    for (const Ref<SceneObject>& form : CandyChallengeManager::FormsOf(box)) {
      SCOPED_TRACE(box.Name() + " " + form->Name());
      EXPECT_FALSE(form->ActiveSelf());
      std::vector<Ref<SceneObject>> markers = form->Get<CandyCase>()->GetAllChilds();
      float seconds = 1;  // the last step
      int pieces = 0;
      for (size_t m = 1; m + 1 < markers.size(); ++m)
        seconds += 40 * glm::distance(markers[m]->GetTransform().Position(),
                                      markers[m + 1]->GetTransform().Position());
      for (const Ref<SceneObject>& m : markers)
        pieces += m->ChildCount() > 0;
      EXPECT_GE(seconds, 15);
      EXPECT_LE(seconds, 23);
      EXPECT_GE(pieces, 2);
    }
  }
}

// Played as a player would: the press held in bursts under the hold limit, each force bar
// stopped in its zone. Every shape is won with at most about half the challenge timer of held
// press.
TEST_F(CandyTest, EveryShapeIsWonWithinHalfTheTimerOfHeldPress) {
  std::vector<double> heldFor(4, -1);
  // The seeds tried until each shape has come up: the shape is drawn as the tin opens.
  for (uint64_t seed = 1; seed < 40 && std::count(heldFor.begin(), heldFor.end(), -1) > 0; ++seed) {
    Boot({.seed = seed, .scenes = [](const BuildSettings& s) {
            return test::ScenesNamed(s, {"Startup", "CandyCarving", "Playground"});
          }});
    StartChallenge();
    Choose(0);
    h->Seconds(1.2);  // the camera comes over the tin
    size_t form = static_cast<size_t>(manager->_currentForm);
    if (heldFor[form] >= 0) continue;
    InputState& input = h->engine.Input();
    int heldFrames = 0, burst = 0;
    bool done = h->RunUntil(
        [&] {
          if (!h->Of("end").empty()) return true;
          if (BarShown()) {
            burst = 0;
            if (input.GetPointer()) {
              input.Release(0, kHoldPoint);
              return false;
            }
            float v = Bar().currentValue;
            if (v > kZone.x + 3 && v < kZone.y - 3) {
              input.Press(0, kHoldPoint);
              h->Frames(1);
              input.Release(0, kHoldPoint);
            }
            burst = 0;
            return false;
          }
          if (burst == 150) {  // 2.5 s: lift before the hold limit, press again
            input.Release(0, kHoldPoint);
            burst = 0;
          } else {
            if (!input.GetPointer()) input.Press(0, kHoldPoint);
            ++burst;
            ++heldFrames;
          }
          return false;
        },
        59);
    ASSERT_TRUE(done);
    ASSERT_EQ(Ends(), std::vector<std::string>{"false"}) << "form " << form;
    heldFor[form] = heldFrames / 60.0;
  }
  for (size_t form = 0; form < 4; ++form) {
    SCOPED_TRACE("form " + std::to_string(form));
    EXPECT_GE(heldFor[form], 0) << "played";
    EXPECT_LE(heldFor[form], 59 / 2.0 + 0.5);
  }
}

TEST_F(CandyTest, ACaseAnswersOnlyAfterTheStartAndOnlyTheFirstChosen) {
  Boot(Level({{{{0.01f, {false, false, false}}}}, {{{0.01f, {false, false, false}}}}}));
  Choose(1);
  EXPECT_FALSE(manager->_alreadyChoosedCase) << "before the start";
  StartChallenge();
  EXPECT_FALSE(manager->_alreadyChoosedCase) << "the starting tap chose nothing";
  Choose(1);
  ASSERT_TRUE(manager->_alreadyChoosedCase);
  Choose(0);
  EXPECT_EQ(std::count(h->logs.begin(), h->logs.end(), "Current form is: 0"), 1);
  EXPECT_TRUE(h->Find("Candy 1")->Child(1)->ActiveSelf()) << "the chosen form shows";
  EXPECT_FALSE(h->Find("Candy 0")->Child(1)->ActiveSelf());
  EXPECT_FALSE(h->Find("Candy 1")->Get<Collider>()->enabled);
  EXPECT_TRUE(h->Find("Candy 1")->Get<CaseFind>()->isOpen);
  EXPECT_FALSE(h->Find("Candy 0")->Get<CaseFind>()->isOpen);
  EXPECT_TRUE(h->Logged("Markers count: 3"));
}

// Markers 0.01 apart: 0.4 s a step while the press is held, a marker without a piece passed
// without a stop, the force bar at a piece and at the last marker, 1 s onto the last one.
TEST_F(CandyTest, TheKnifeStepsFortyTimesTheSpacingWhileHeldAndStopsAtPieces) {
  Boot(Level({{{{0.01f, {false, false, true, false, false}}}}}));
  StartChallenge();
  Choose(0);
  float rested = KnifeX();
  h->Seconds(1.0);
  EXPECT_FLOAT_EQ(KnifeX(), rested) << "released, the knife rests";

  Hold();  // the press's first frame only starts the hold timer
  double from = h->Now();
  auto reach = [&](float x) {
    EXPECT_TRUE(h->RunUntil([&] { return KnifeX() >= x - 1e-5f; }, 3)) << x;
    return h->Now() - from;
  };
  EXPECT_NEAR(reach(0.01f), 0.4, 0.05);
  EXPECT_FALSE(BarShown()) << "no piece on marker 1";
  EXPECT_NEAR(reach(0.02f), 0.8, 0.05);
  h->Frames(1);
  EXPECT_TRUE(BarShown()) << "a piece on marker 2";
  h->Seconds(1.0);
  EXPECT_FLOAT_EQ(KnifeX(), 0.02f) << "the knife waits for the bar";
  Lift();
  EXPECT_TRUE(Marker(0, 0, 2)->Child(0)->Get<Rigidbody>()->isKinematic);
  TapBarAt(35);
  EXPECT_FALSE(Marker(0, 0, 2)->Child(0)->Get<Rigidbody>()->isKinematic) << "broken off";
  EXPECT_FALSE(BarShown());

  Hold();
  from = h->Now();
  EXPECT_NEAR(reach(0.03f), 0.4, 0.05);
  EXPECT_NEAR(reach(0.04f), 1.4, 0.05) << "the step onto the last marker takes 1 s";
  h->Frames(1);
  EXPECT_TRUE(BarShown());
  EXPECT_TRUE(Ends().empty());
}

TEST_F(CandyTest, AReleasePausesTheKnifeAndItsSparksAndAPressResumesBoth) {
  Boot(Level({{{{0.05f, {false, false, false}}}}}));
  StartChallenge();
  Choose(0);
  ParticleEffect& sparks = *Knife().Child(0)->Get<ParticleEffect>();
  Hold();
  h->Seconds(0.5);
  EXPECT_TRUE(sparks.IsPlaying());
  Lift();
  float at = KnifeX();
  EXPECT_FALSE(sparks.IsPlaying());
  h->Seconds(1.0);
  EXPECT_FLOAT_EQ(KnifeX(), at);
  Hold();
  h->Seconds(0.5);
  EXPECT_GT(KnifeX(), at);
  EXPECT_TRUE(sparks.IsPlaying());
  auto haptics = h->Texts("haptic", "name");
  EXPECT_GE(std::count(haptics.begin(), haptics.end(), "medium"), 3) << "pulses while held";
}

// Every press may last up to 3 s; a release restarts the limit.
TEST_F(CandyTest, AHoldOfThreeSecondsLosesAndAReleaseRestartsTheLimit) {
  struct Case {
    std::vector<double> holds;
    bool lost;
  };
  for (Case c : {Case{{2.8, 2.8, 2.8}, false}, Case{{1.0, 3.1}, true}}) {
    Boot(Level({{{{0.5f, {false, false, false}}}}}));
    StartChallenge();
    Choose(0);
    for (double seconds : c.holds) {
      Hold();
      h->Seconds(seconds);
      Lift();
      h->Seconds(0.2);
    }
    EXPECT_EQ(Ends(), c.lost ? std::vector<std::string>{"true"} : std::vector<std::string>{});
    EXPECT_EQ(h->Logged("Calling end 3"), c.lost);
  }
}

TEST_F(CandyTest, TheForceBarAtAPieceAndAtTheLastMarkerJudgesTheTap) {
  struct Case {
    bool piece;  // the stop at a piece on the way, or at the last marker
    float value;
    std::vector<std::string> ends;
    const char* log;
  };
  for (Case c : {Case{true, 10, {"true"}, "Calling end 1"},
                 Case{false, 50, {"true"}, "Calling end 2"}, Case{false, 30, {"false"}, nullptr}}) {
    SCOPED_TRACE(c.value);
    Boot(Level({{{{0.01f, {false, c.piece, true}}}}}));
    StartChallenge();
    Choose(0);
    Hold();
    ASSERT_TRUE(h->RunUntil([&] { return BarShown(); }, 2));
    Lift();
    TapBarAt(c.value);
    EXPECT_EQ(Ends(), c.ends);
    if (c.log) {
      EXPECT_TRUE(h->Logged(c.log));
      EXPECT_TRUE(h->Logged("Calling end 3"));
      float at = KnifeX();
      Hold();
      h->Seconds(0.5);
      EXPECT_FLOAT_EQ(KnifeX(), at) << "the knife's moves are gone";
    } else {
      EXPECT_FALSE(Marker(0, 0, 2)->Child(0)->Get<Rigidbody>()->isKinematic)
          << "the last marker's piece broke off";
    }
  }
}

// A case draws among the forms it has (at most four); one without forms is never chosen; a
// path of one marker goes straight to the final stop.
TEST_F(CandyTest, CasesWithFewerOrMoreFormsOrNoneStillPlaySoundly) {
  FormLayout path{0.01f, {false, false, false}};
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    Boot(Level({{{path, path}, 1}, {{path, path, path, path, path}, 0}, {{}, 1}}, seed));
    EXPECT_TRUE(h->Logged("Candy 2 has no candy forms; it cannot be chosen"));
    StartChallenge();
    Choose(2);
    EXPECT_FALSE(manager->_alreadyChoosedCase) << "a case without forms";
    int chosen = static_cast<int>(seed % 2);
    Choose(chosen);
    ASSERT_TRUE(manager->_alreadyChoosedCase);
    SceneObject& box = *h->Find("Candy " + std::to_string(chosen));
    int shown = 0;
    for (size_t i = 1; i < box.ChildCount(); ++i)
      shown += box.Child(i)->ActiveSelf() && box.Child(i)->Get<CandyCase>();
    EXPECT_EQ(shown, 1);
    EXPECT_LT(manager->_currentForm, chosen == 0 ? 2 : 4);
    if (chosen == 1) {
      EXPECT_FALSE(box.Child(5)->ActiveSelf()) << "a fifth form is never read";
    }
  }

  Boot(Level({{{{0.01f, {true}}}}}));
  StartChallenge();
  Choose(0);
  EXPECT_TRUE(BarShown()) << "the knife stands on its last marker at once";
  TapBarAt(30);
  EXPECT_EQ(Ends(), std::vector<std::string>{"false"});
}

// Seen from above the chosen case, as a player sees it: every form, pieces and all, fits across
// the screen below the HUD's top bar, the open lid lies clear of that bar, and the markers the
// knife has passed show as cut while those ahead do not.
TEST_F(CandyTest, FromAboveTheChosenCaseTheShapeFitsTheLidKeepsOffTheHudAndTheCutShows) {
  Boot({.scenes = [](const BuildSettings& s) {
    return test::ScenesNamed(s, {"Startup", "CandyCarving", "Playground"});
  }});
  StartChallenge();
  h->Seconds(1.0);
  Choose(1);
  h->Seconds(1.1);
  Camera& camera = *Camera::Main(h->engine);
  // The top bar (challenge, money) and the timer under it.
  constexpr float kHudBottom = 320;
  SceneObject& box = *h->Find("Candy 1");
  for (const Ref<SceneObject>& form : CandyChallengeManager::FormsOf(box)) {
    SCOPED_TRACE(form->Name());
    for (const Ref<SceneObject>& marker : form->Get<CandyCase>()->GetAllChilds()) {
      Vec2 at = *camera.WorldToScreenPoint(marker->GetTransform().Position());
      EXPECT_GT(at.x, 40) << marker->Name();
      EXPECT_LT(at.x, kScreenWidth - 40) << marker->Name();
      EXPECT_GT(at.y, kHudBottom) << marker->Name();
    }
  }
  Transform& lid = box.Child(0)->GetTransform();
  Vec3 half = lid.LocalScale() * 0.5f;
  for (float x : {-half.x, half.x})
    for (float z : {-half.z, half.z}) {
      Vec3 corner = box.GetTransform().Rotation() * (lid.LocalPosition() + Vec3(x, 0, z)) +
                    box.GetTransform().Position();
      std::optional<Vec2> at = camera.WorldToScreenPoint(corner);
      ASSERT_TRUE(at);
      EXPECT_GT(at->y, kHudBottom);
    }

  Hold();
  h->Seconds(1.5);
  Lift();
  std::vector<Ref<SceneObject>> markers =
      CandyChallengeManager::FormsOf(box)[static_cast<size_t>(manager->_currentForm)]
          ->Get<CandyCase>()
          ->GetAllChilds();
  int reached = manager->currentWaypoint - 1;
  ASSERT_GE(reached, 3) << "the knife has moved on";
  Color uncut = markers.back()->Get<Renderer>()->material.color;
  for (int m = 0; m < static_cast<int>(markers.size()); ++m) {
    bool cut = markers[static_cast<size_t>(m)]->Get<Renderer>()->material.color != uncut;
    EXPECT_EQ(cut, m <= reached) << "marker " << m;
  }
}

}  // namespace
}  // namespace bf
