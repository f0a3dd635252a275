// Frame time: scaled and unscaled deltas, clocks and the global time scale.
#pragma once

#include <cstdint>

namespace platform {

// The engine clock for the current frame.
struct Time {
  float deltaTime = 0.0f;          // dt * timeScale
  float unscaledDeltaTime = 0.0f;  // dt
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start (frame-stepped)
  double realtimeSinceStartup = 0.0;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;

  // Advances the clocks by one frame of dt real seconds.
  void Advance(float dt) {
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    time += deltaTime;
    unscaledTime += dt;
    realtimeSinceStartup += dt;
    ++frameCount;
  }
};

}  // namespace platform
