/*
 * Checks a particle burst as a function of its effect, an origin and an age. Nothing is stepped
 * forward: the tests build fresh bursts at the ages they want to compare, and Play and Stop on the
 * fixture's effect decide whether and which burst they show.
 */
#include "platform/gl/particle_burst.h"

#include <gtest/gtest.h>

#include "platform/render/particle_effect.h"
#include "tests/support/engine_fixture.h"

namespace bf {
namespace {

class ParticleBurstTest : public test::EngineTest {
 protected:
  ParticleEffect& effect = engine.CreateObject("Confetti").Add<ParticleEffect>();
  Vec3 origin{1, 2, 3};
};

TEST_F(ParticleBurstTest, NothingShowsBeforePlayOrAfterTheDuration) {
  EXPECT_FALSE(ParticleBurst(effect, origin, 0.5f).Alive());
  effect.Play();
  EXPECT_TRUE(ParticleBurst(effect, origin, 0.0f).Alive());
  EXPECT_TRUE(ParticleBurst(effect, origin, effect.duration * 0.9f).Alive());
  // The end is exclusive: age 0 is alive, but an age equal to the duration is already over.
  EXPECT_FALSE(ParticleBurst(effect, origin, effect.duration).Alive());
  effect.Stop();
  EXPECT_FALSE(ParticleBurst(effect, origin, 0.5f).Alive());
}

TEST_F(ParticleBurstTest, ParticlesSpreadFromTheOriginFadeAndFall) {
  effect.Play();
  ParticleBurst start(effect, origin, 0), early(effect, origin, 0.3f), late(effect, origin, 1.8f);
  ASSERT_EQ(early.Count(), effect.count);
  float earlyY = 0, lateY = 0;
  for (int i = 0; i < early.Count(); ++i) {
    EXPECT_EQ(start.Position(i), origin);
    EXPECT_GT(glm::length(early.Position(i) - origin), 0.1f);
    EXPECT_GT(early.ColorOf(i).a, late.ColorOf(i).a);
    // Only the average height is checked below, so single particles are free to head downwards.
    earlyY += early.Position(i).y;
    lateY += late.Position(i).y;
  }
  EXPECT_GT(earlyY / early.Count(), origin.y);  // a burst rises first …
  EXPECT_LT(lateY / late.Count(), origin.y);    // … and gravity brings it down
}

TEST_F(ParticleBurstTest, EachFrameSeesTheSameBurstAndEachPlayANewOne) {
  effect.Play();
  Vec3 first = ParticleBurst(effect, origin, 0.5f).Position(0);
  EXPECT_EQ(ParticleBurst(effect, origin, 0.5f).Position(0), first);
  effect.Play();
  EXPECT_NE(ParticleBurst(effect, origin, 0.5f).Position(0), first);
  // Drawing never draws from the game's random source, so it cannot change a run.
  Random untouched(7);  // the fixture's seed
  // Equal values mean the engine's generator is still at its start; a draw anywhere earlier in
  // this test would put the two out of step.
  EXPECT_EQ(engine.GetRandom().Value(), untouched.Value());
}

}  // namespace
}  // namespace bf
