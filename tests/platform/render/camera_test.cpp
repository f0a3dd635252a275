// Camera: viewport rays, screen/world conversions in both projections, the GL matrices and the
// main camera rule.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/test_world.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ui/screen.h"

namespace {

using platform::Camera;
using platform::EulerToQuaternion;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Checks that a camera's conversions between screen, viewport and world agree with hand-computed
// geometry, with each other and with its GL matrices. Most tests place a camera from a table of
// poses, convert points or rays, and compare within a tolerance; looping over the table covers
// both projections, at the origin and turned. The expected numbers rest on a 1920 by 1080 screen
// until a test resizes it. The last test covers a different matter, how the main camera is picked
// from tagged, enabled and active candidates.
constexpr float kTan30 = 0.57735026919f;

// Compares by component with an absolute tolerance, so callers have to scale tol themselves for
// far points. The checks are non-fatal, and what tells the cases of a loop apart.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A camera pose and projection.
struct Pose {
  const char* name;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
};

// Tests pick entries 0 and 2 by index and rely on them being unturned at the origin, where camera
// and world axes agree, so keep their places when adding poses.
const Pose kPoses[] = {
    {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false},
    {"perspective turned", {3, 1.5f, -2}, {20, 135, 10}, false},
    {"orthographic at origin", {0, 0, 0}, {0, 0, 0}, true},
    {"orthographic looking down", {1, 10, 4}, {90, 30, 0}, true},
};

class CameraTest : public crewtest::TestWorld {
 protected:
  // Leaves the field of view, orthographicSize, clip planes and aspect at their defaults, which
  // the expected numbers in the tests depend on.
  Camera& MakeCamera(const Pose& pose) {
    SceneObject& o = Make(pose.name);
    o.SetPosition(pose.position);
    o.SetRotation(EulerToQuaternion(pose.euler));
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographic = pose.orthographic;
    return cam;
  }
};

TEST_F(CameraTest, ViewportCentreRayRunsFromThePositionAlongForward) {
  for (const Pose& pose : kPoses) {
    Camera& cam = MakeCamera(pose);
    const SceneObject& o = cam.Object();
    const platform::Ray ray = cam.ViewportPointToRay(Vector2(0.5f, 0.5f));
    ExpectNear(ray.origin, o.Position(), 1e-4f, pose.name);
    ExpectNear(ray.direction, o.Forward(), 1e-4f, pose.name);
    ExpectNear(ray.GetPoint(1.0f), o.Position() + o.Forward(), 1e-4f, pose.name);
    // The screen centre is the same ray.
    const platform::Ray fromPixels = cam.ScreenPointToRay(Vector2(960, 540));
    ExpectNear(fromPixels.direction, o.Forward(), 1e-4f, pose.name);
  }
}

TEST_F(CameraTest, CornerRaysFollowTheFieldOfViewAndAspect) {
  Camera& cam = MakeCamera(kPoses[0]);
  const platform::Ray ray = cam.ViewportPointToRay(Vector2(1, 1));
  // kTan30 is the tangent of half a 60 degree vertical field of view, so at depth 1 the top edge
  // is 0.577 up and the right edge 0.577 * 16 / 9 = 1.026 across. Normalising that corner gives
  // the ray direction.
  const Vector3 expected = glm::normalize(Vector3(kTan30 * 16.0f / 9.0f, kTan30, 1));
  ExpectNear(ray.direction, expected, 1e-4f, "top-right corner: +x right, +y up");
  EXPECT_NEAR(glm::length(cam.ViewportPointToRay(Vector2(0.1f, 0.8f)).direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripInBothProjections) {
  // Pixels from the bottom-left corner, z = distance in front of the camera.
  const Vector3 kScreenPoints[] = {
      {960, 540, 5}, {0, 0, 1}, {1920, 1080, 20}, {100, 900, 0.5f}, {1500, 200, 300}};
  for (const Pose& pose : kPoses) {
    Camera& cam = MakeCamera(pose);
    for (const Vector3& s : kScreenPoints) {
      const Vector3 world = cam.ScreenToWorldPoint(s);
      const std::string what = std::string(pose.name) + " at " + std::to_string(s.x) + "," +
                               std::to_string(s.y) + "," + std::to_string(s.z);
      // The tolerance grows with depth to leave room for float rounding: 0.002 up to depth 1, 0.6
      // at depth 300.
      ExpectNear(cam.WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z), what);
      // z is the distance along forward.
      EXPECT_NEAR(glm::dot(world - cam.Object().Position(), cam.Object().Forward()), s.z,
                  1e-3f * std::max(1.0f, s.z))
          << what;
    }
  }
}

TEST_F(CameraTest, ScreenToWorldPointPlacesTheCornersOfTheView) {
  Camera& persp = MakeCamera(kPoses[0]);
  ExpectNear(persp.ScreenToWorldPoint(Vector3(1920, 1080, 10)),
             Vector3(10 * kTan30 * 16.0f / 9.0f, 10 * kTan30, 10), 1e-3f, "perspective corner");
  // Pixel y 540 is half the height, so y comes out as 0 and x alone is offset, by -10.26 at depth
  // 10.
  ExpectNear(persp.ScreenToWorldPoint(Vector3(0, 540, 10)),
             Vector3(-10 * kTan30 * 16.0f / 9.0f, 0, 10), 1e-3f, "perspective left edge");
  // Behind the camera the point lands on the mirrored side; the round trip keeps the sign of z.
  EXPECT_LT(persp.WorldToScreenPoint(Vector3(0, 0, -4)).z, 0.0f);
}

TEST_F(CameraTest, OrthographicSizeAndAspectSpanTheView) {
  Camera& cam = MakeCamera(kPoses[2]);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 5.0f);
  EXPECT_FLOAT_EQ(cam.Aspect(), 1920.0f / 1080.0f);
  // The size counts from the centre to the top edge, so the corner is 5 up and 5 * 16 / 9 = 8.89
  // across, with the depth of 3 passing straight through as z.
  ExpectNear(cam.ScreenToWorldPoint(Vector3(1920, 1080, 3)), Vector3(5 * 16.0f / 9.0f, 5, 3), 1e-4f,
             "the view is orthographicSize high, times the aspect wide");

  cam.orthographicSize = 2.5f;
  engine.GetScreen().SetSize(1000, 500);
  EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f) << "the aspect follows the screen";
  // Pixel (0, 0) is the bottom-left corner: 2.5 down and 2.5 * 2 = 5 to the left.
  ExpectNear(cam.ScreenToWorldPoint(Vector3(0, 0, 0)), Vector3(-5, -2.5f, 0), 1e-4f, "resized");

  // A set aspect wins over the screen's 2.0 until ResetAspect, so the right edge moves in from x 5
  // to 2.5.
  cam.SetAspect(1.0f);
  EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
  ExpectNear(cam.ViewportToWorldPoint(Vector3(1, 1, 0)), Vector3(2.5f, 2.5f, 0), 1e-4f, "set");
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);

  // Every orthographic ray is parallel to forward, starting on the camera's plane.
  const platform::Ray ray = cam.ViewportPointToRay(Vector2(1, 0));
  ExpectNear(ray.direction, Vector3(0, 0, 1), 1e-5f, "ortho ray direction");
  ExpectNear(ray.origin, Vector3(5, -2.5f, 0), 1e-4f, "ortho ray origin");
}

TEST_F(CameraTest, GlMatricesAgreeWithTheViewportConversion) {
  const Vector3 kWorldPoints[] = {{0.3f, -0.2f, 4}, {2, 1, 12}, {-1, 3, 40}};
  for (const Pose& pose : kPoses) {
    Camera& cam = MakeCamera(pose);
    const platform::Matrix4 viewProj = cam.ProjectionMatrix() * cam.ViewMatrix();
    for (const Vector3& local : kWorldPoints) {
      // Shrinks x and y around the viewport centre and keeps z as depth, so {2, 1, 12} becomes
      // (0.7, 0.6, 12). The three points thus lie inside the view in both projections.
      const Vector3 world =
          cam.ViewportToWorldPoint(local * Vector3(0.1f, 0.1f, 1) + Vector3(0.5f, 0.5f, 0));
      const Vector4 clip = viewProj * Vector4(world, 1);
      // Fatal, because the next step divides by w.
      ASSERT_GT(clip.w, 0.0f) << pose.name << ": a point in front has positive w";
      const Vector3 ndc = Vector3(clip) / clip.w;
      const Vector3 vp = cam.WorldToViewportPoint(world);
      // GL's normalised coordinates run from -1 to 1 and the viewport from 0 to 1, hence the shift
      // and halving: 0.4 becomes 0.7.
      EXPECT_NEAR((ndc.x + 1) * 0.5f, vp.x, 1e-4f) << pose.name;
      EXPECT_NEAR((ndc.y + 1) * 0.5f, vp.y, 1e-4f) << pose.name;
      EXPECT_GT(ndc.z, -1.0f) << pose.name;
      EXPECT_LT(ndc.z, 1.0f) << pose.name;
    }
    // The near and far planes map to the ends of GL's depth range.
    const Vector3 pos = cam.Object().Position(), fwd = cam.Object().Forward();
    const Vector4 nearClip = viewProj * Vector4(pos + fwd * cam.nearClipPlane, 1);
    const Vector4 farClip = viewProj * Vector4(pos + fwd * cam.farClipPlane, 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-3f) << pose.name;
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f) << pose.name;
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  EXPECT_EQ(Camera::Main(engine), nullptr);

  // Three cameras that must be passed over, each failing one condition: no tag, a disabled
  // component, and an inactive parent above an object that is itself left active.
  SceneObject& untagged = Make("Untagged");
  untagged.AddComponent<Camera>();
  SceneObject& disabled = Make("Disabled");
  disabled.SetTag("MainCamera");
  disabled.AddComponent<Camera>().SetEnabled(false);
  SceneObject& parent = Make("Rig");
  parent.SetActive(false);
  SceneObject& inactive = Make("Inactive", &parent);
  inactive.SetTag("MainCamera");
  inactive.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), nullptr);

  SceneObject& first = Make("First");
  first.SetTag("MainCamera");
  Camera& firstCam = first.AddComponent<Camera>();
  SceneObject& second = Make("Second");
  second.SetTag("MainCamera");
  Camera& secondCam = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), &firstCam);

  first.SetActive(false);
  EXPECT_EQ(Camera::Main(engine), &secondCam);
  // First is still inactive, so the choice is between the camera under Rig and Second; creation
  // order decides, not the order of activation.
  parent.SetActive(true);
  EXPECT_EQ(Camera::Main(engine), inactive.GetComponent<Camera>()) << "created before Second";
}

}  // namespace
