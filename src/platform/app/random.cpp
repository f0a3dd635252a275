#include "platform/app/random.h"

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Unbiased by rejection, written out so every standard library gives the same numbers.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  const std::uint64_t outcomes = std::uint64_t{1} << 32;
  const std::uint64_t limit = outcomes - outcomes % span;
  std::uint64_t draw = 0;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 bits fit a float exactly, so both 0 and 1 can come out.
  return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

}  // namespace platform
