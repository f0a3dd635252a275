// ParticleSystem: an emitter of small coloured billboards (smoke, dirt, splashes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

// One live particle, in the system's local space.
struct Particle {
  Vector3 position{0};
  Vector3 velocity{0};
  Color color;
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

// Emits particles along its local +z inside a cone. The engine only keeps the play state and a
// small deterministic simulation; the back end calls Simulate(deltaTime) before drawing and
// draws Particles(). Enabling the component (or activating its object) plays it when playOnAwake
// is set; disabling stops it and clears its particles.
class ParticleSystem : public Component {
 public:
  Color startColor = Color::White();
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;       // seconds of emission per cycle (the end, when not looping)
  float emissionRate = 10.0f;  // particles per second
  float startLifetime = 5.0f;  // seconds
  float startSize = 1.0f;      // world units
  float startSpeed = 5.0f;     // world units per second
  float coneAngle = 25.0f;     // degrees off +z
  std::size_t maxParticles = 1000;
  std::uint32_t seed = 1;  // the spread of directions repeats for a seed

  // Starts emitting (no effect while playing).
  void Play();
  // Stops emitting; live particles run out their lifetime unless clear is set.
  void Stop(bool clear = false);
  // True from Play until stopped, or for a non-looping system until its duration is over and its
  // last particle has died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Emits count particles at once (played or not), up to maxParticles.
  void Emit(int count);
  void Clear() { particles_.clear(); }

  // Advances the particles by dt seconds: emission, ageing, motion.
  void Simulate(float dt);
  const std::vector<Particle>& Particles() const { return particles_; }
  std::size_t ParticleCount() const { return particles_.size(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  float NextUnit();  // 0..1, from the seeded sequence

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::uint32_t state_ = 0;
};

}  // namespace platform
