// TextAnchor: where text sits in its rectangle, or where a layout group packs its children.
#pragma once

namespace platform {

// One of nine positions in a rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The anchor as fractions from the left (0, 0.5, 1) and from the top (0, 0.5, 1).
inline float AnchorFractionX(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorFractionFromTop(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace platform
