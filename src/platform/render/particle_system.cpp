/*
 * Runs a small particle simulation in the system's local space. Play resets the cycle and the
 * random state, Simulate moves and ages what is alive and then turns elapsed time into a whole
 * number for Emit, and Stop ends emission. A non-looping system stays playing after its last
 * emission until the particles are gone.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
  // Zero would make xorshift return zero forever, so a seed of 0 counts as 1.
  state_ = seed ? seed : 1u;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  emitCarry_ = 0.0f;
  if (clear) particles_.clear();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
}

float ParticleSystem::NextUnit() {
  // xorshift32: cheap and the same on every machine.
  if (state_ == 0) state_ = seed ? seed : 1u;
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, which keeps the result below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
  const float maxTilt = std::clamp(coneAngle, 0.0f, 180.0f) * kPi / 180.0f;
  for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
    // The square root keeps directions from bunching around the axis: a draw of 0.25 already tilts
    // by half of maxTilt.
    const float tilt = maxTilt * std::sqrt(NextUnit());
    const float turn = 2.0f * kPi * NextUnit();
    const Vector3 dir(std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                      std::cos(tilt));
    Particle p;
    p.velocity = dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Motion comes before emission, so new particles stay at the origin with age 0 until the next
  // call.
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (emitting_) {
    float emitTime = dt;
    cycleTime_ += dt;
    if (!looping && cycleTime_ >= duration) {
      // Only the part of dt inside the duration emits: with duration 5, going from 4.9 to 5.2
      // leaves 0.1 of a 0.3 step.
      emitTime = std::max(0.0f, dt - (cycleTime_ - duration));
      emitting_ = false;
    } else if (looping && duration > 0.0f) {
      cycleTime_ = std::fmod(cycleTime_, duration);
    }
    emitCarry_ += std::max(0.0f, emissionRate) * emitTime;
    // A hair of slack so that rate x time emits the whole count despite float rounding.
    const int whole = static_cast<int>(emitCarry_ + 1e-4f);
    // The fraction waits for later steps: 2.5 emits 2 and carries 0.5. The slack could otherwise
    // leave a tiny negative carry.
    emitCarry_ = std::max(0.0f, emitCarry_ - static_cast<float>(whole));
    Emit(whole);
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace platform
