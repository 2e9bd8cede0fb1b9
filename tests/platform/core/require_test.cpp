/*
 * Checks what happens when a component's reference is unset, and how the engine hands out
 * subsystems. Needy passes its reference through Require before using it, and the engine's strict
 * setting decides whether a missing one is logged and skipped or stops the process. The tests read
 * the outcome from the call count and the fixture's logs.
 */
#include <algorithm>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/require.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

struct Needy : Behaviour {
  BF_COMPONENT(Needy, Behaviour)
  Ref<SceneObject> _target;
  int calls = 0;
  // The call a missing target skips.
  void Poke() {
    SceneObject* target = Require(*this, _target, "_target");
    // With strict references off Require returns null for a missing target, so this return is what
    // keeps the count unchanged.
    if (!target) return;
    ++calls;
  }
};

class RequireTest : public test::EngineTest {
 protected:
  Needy& MakeNeedy() { return engine.CreateObject("Needy object").Add<Needy>(); }
};

TEST_F(RequireTest, ASetReferenceIsHandedBackAndNothingIsLogged) {
  Needy& needy = MakeNeedy();
  needy._target = Ref<SceneObject>(engine.CreateObject("target"));
  needy.Poke();
  EXPECT_EQ(needy.calls, 1);
  EXPECT_TRUE(logs.empty());
}

TEST_F(RequireTest, WithoutStrictReferencesAMissingOneIsLoggedOnceAndTheCallSkipped) {
  engine.SetStrictReferences(false);
  Needy& needy = MakeNeedy();
  needy.Poke();
  // The second call finds the same reference missing, yet the log below holds one line.
  needy.Poke();
  EXPECT_EQ(needy.calls, 0);
  EXPECT_EQ(logs, std::vector<std::string>{
                      "Needy on \"Needy object\": the scene did not set _target; skipping what "
                      "needs it"});
}

TEST_F(RequireTest, WithStrictReferencesAMissingOneStopsNamingTheObjectAndField) {
  engine.SetStrictReferences(true);
  Needy& needy = MakeNeedy();
  // The death test runs the call in a child process, so the stop does not end the test program;
  // the text is a pattern matched against the child's error output.
  EXPECT_DEATH(needy.Poke(), "Needy on \"Needy object\": the scene did not set _target");
}

TEST(SubsystemTest, TheEngineHandsOutWhatWasProvidedAndStopsNamingTheTypeOfWhatWasNot) {
  Engine engine;
  Random other(3);
  engine.Provide(other);
  EXPECT_EQ(&engine.Subsystem<Random>(), &other);
  engine.Withdraw<Random>();
  EXPECT_FALSE(engine.HasSubsystem<Random>());
  EXPECT_DEATH(engine.Tweens(), "No (bf::)?TweenService has been provided to the engine");
}

}  // namespace
}  // namespace bf
