// The engine's one seedable random generator (the same sequence on every platform for a seed).
#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Shared random numbers: integer and float ranges and a unit value, from one std::mt19937.
class Random {
 public:
  explicit Random(std::uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}

  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // A whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // A number between the two bounds, both included (the bounds may come in either order).
  float Range(float minInclusive, float maxInclusive);
  // A number in [0, 1], both ends included.
  float Value();

 private:
  std::mt19937 engine_;
};

}  // namespace platform
