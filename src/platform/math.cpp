#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

Quaternion EulerToQuaternion(const Vector3& e) {
  // Applied as roll about z, then pitch about x, then yaw about y: q = y * x * z.
  const Quaternion qx = glm::angleAxis(e.x * kDegToRad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(e.y * kDegToRad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(e.z * kDegToRad, Vector3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vector3 QuaternionToEuler(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; solve for the three angles.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace platform
