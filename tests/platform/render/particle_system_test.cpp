// Particle systems: play state and simulation.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using platform::Color;
using platform::ParticleSystem;
using platform::SceneObject;

// Checks when a particle system plays and how many particles it holds. The tests set the emission
// fields, advance time with explicit Simulate calls and then read the particle list and the play
// state. Counts follow from rate times time, limited by the particle cap, the lifetime and,
// without looping, the duration.
class ParticleSystemTest : public crewtest::TestWorld {};

TEST_F(ParticleSystemTest, ParticlesPlayWhileTheirObjectIsActive) {
  SceneObject& o = Make("Dirt");
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.IsPlaying()) << "playOnAwake";
  ps.startColor = Color{0.5f, 0, 0, 1};
  ps.Simulate(1.0f);
  // The default rate of 10 a second gives 10 particles in one second. Fatal, since back() needs a
  // non-empty list.
  ASSERT_EQ(ps.ParticleCount(), 10u);
  EXPECT_EQ(ps.Particles().back().color, (Color{0.5f, 0, 0, 1}));

  o.SetActive(false);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(ps.ParticleCount(), 0u);
  o.SetActive(true);
  EXPECT_TRUE(ps.IsPlaying());

  ps.Stop();
  ps.Simulate(1.0f);
  EXPECT_EQ(ps.ParticleCount(), 0u) << "a stopped system emits nothing";

  ParticleSystem& quiet = Make("Quiet").AddComponent<ParticleSystem>();
  EXPECT_TRUE(quiet.IsPlaying());
  // The flag takes effect on activation, so the already playing system has to go off and on before
  // it matters.
  quiet.playOnAwake = false;
  quiet.Object().SetActive(false);
  quiet.Object().SetActive(true);
  EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(ParticleSystemTest, SimulationIsBoundedAndRepeatable) {
  auto run = [&](const char* name) {
    ParticleSystem& ps = Make(name).AddComponent<ParticleSystem>();
    ps.emissionRate = 1000;
    ps.maxParticles = 50;
    ps.startLifetime = 0.5f;
    // Half a second at 1000 a second asks for about 500 particles, so the cap of 50 decides the
    // count.
    for (int i = 0; i < 30; ++i) ps.Simulate(1.0f / 60);
    return &ps;
  };
  ParticleSystem* a = run("A");
  ParticleSystem* b = run("B");
  ASSERT_EQ(a->ParticleCount(), 50u);
  ASSERT_EQ(b->ParticleCount(), 50u);
  for (std::size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    EXPECT_GT(a->Particles()[i].velocity.z, 0.0f) << "emitted along +z";
  }
  // Lifetimes run out once emission stops.
  a->Stop();
  a->Simulate(0.6f);
  EXPECT_EQ(a->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterItsDurationAndLastParticle) {
  ParticleSystem& burst = Make("Splash").AddComponent<ParticleSystem>();
  burst.looping = false;
  burst.duration = 1.0f;
  burst.startLifetime = 0.5f;
  burst.Simulate(0.8f);
  // This step crosses the end of the duration: 8 particles come from the first 0.8 s and 2 from
  // the 0.2 s left. The first ones have aged 0.4 s, still under the 0.5 s lifetime.
  burst.Simulate(0.4f);
  EXPECT_FALSE(burst.IsEmitting());
  EXPECT_TRUE(burst.IsPlaying()) << "particles still alive";
  EXPECT_EQ(burst.ParticleCount(), 10u) << "emission covers the duration only";
  burst.Simulate(0.6f);
  EXPECT_FALSE(burst.IsPlaying());
}

}  // namespace
