// Helpers shared by the renderer tests: bounds comparison and named assets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/math.h"

namespace crewtest {

// Expects a box with this centre and full size (what names the case in a failure).
inline void ExpectBounds(const platform::Bounds& b, const platform::Vector3& center,
                         const platform::Vector3& size, const char* what) {
  EXPECT_NEAR(b.center.x, center.x, 1e-4f) << what;
  EXPECT_NEAR(b.center.y, center.y, 1e-4f) << what;
  EXPECT_NEAR(b.center.z, center.z, 1e-4f) << what;
  EXPECT_NEAR(b.Size().x, size.x, 1e-4f) << what;
  EXPECT_NEAR(b.Size().y, size.y, 1e-4f) << what;
  EXPECT_NEAR(b.Size().z, size.z, 1e-4f) << what;
}

// A default asset of type T (material, texture, sprite) with this name.
template <class T>
T Named(const std::string& name) {
  T t;
  t.name = name;
  return t;
}

}  // namespace crewtest
