/*
 * Turns the frame's look drag into yaw on the body and pitch on the camera object, then the stick
 * into a step over the ground. Looking comes before walking, so the step follows the yaw set in
 * the same frame. Angles are read back from the scene objects each time; only the fall speed is
 * kept here between frames.
 */
#include "platform/input/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"

namespace platform {

namespace {
constexpr float kDegreesPerPixel = 0.01f;  // per unit of sensitivity on a 1080 px high screen
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Maps angles above 180 to negative ones, so 350 becomes -10. Without this the clamp in Look would
// take a slight upward tilt for 350 and snap it to +pitchLimit.
float Signed(float degrees) {
  return degrees > 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

SceneObject* FirstPersonController::PitchTarget() const {
  if (SceneObject* o = cameraObject.Get()) return o;
  for (SceneObject* child : Object().Children()) {
    if (child->GetComponent<Camera>()) return child;
  }
  return Object().ChildCount() > 0 ? Object().GetChild(0) : nullptr;
}

float FirstPersonController::Pitch() const {
  const SceneObject* cam = PitchTarget();
  return cam ? Signed(cam->LocalEulerAngles().x) : 0.0f;
}

void FirstPersonController::Update() {
  Look();
  Walk();
}

void FirstPersonController::Look() {
  const Vector2 delta = GetEngine().GetInput().LookDelta();
  if (delta == Vector2(0, 0)) return;
  const int height = GetEngine().GetScreen().Height();
  // At sensitivity 17 on a 540 px high screen this gives 17 * 0.01 * 2 = 0.34 degrees per pixel. A
  // height of zero skips the scaling, which avoids a division by zero.
  const float degreesPerPixel = lookSensitivity * kDegreesPerPixel *
                                (height > 0 ? 1080.0f / static_cast<float>(height) : 1.0f);

  SceneObject& body = Object();
  const float yaw = body.EulerAngles().y + delta.x * degreesPerPixel;
  body.SetRotation(EulerToQuaternion(Vector3(0, yaw, 0)));

  if (SceneObject* cam = PitchTarget()) {
    const Vector3 e = cam->LocalEulerAngles();
    const float pitch =
        std::clamp(Signed(e.x) - delta.y * degreesPerPixel, -pitchLimit, pitchLimit);
    cam->SetLocalEulerAngles(Vector3(pitch, e.y, e.z));
  }
}

void FirstPersonController::Walk() {
  const float dt = GetEngine().GetTime().deltaTime;
  if (dt <= 0) return;
  const Vector2 stick = GetEngine().GetInput().Joystick();
  SceneObject& body = Object();
  const float yaw = body.EulerAngles().y * kDegToRad;
  // Yaw 0 walks along +z with +x to the right; yaw 90 walks along +x with -z to the right.
  const Vector3 forward(std::sin(yaw), 0, std::cos(yaw));
  const Vector3 right(std::cos(yaw), 0, -std::sin(yaw));
  Vector3 motion = (forward * stick.y + right * stick.x) * (walkingSpeed * dt);
  CharacterController* cc = GetComponent<CharacterController>();
  if (cc && cc->IsActiveAndEnabled()) {
    verticalSpeed_ += gravity * dt;
    motion.y = verticalSpeed_ * dt;
    cc->Move(motion);
    // Landing drops the fall speed, which would otherwise keep growing while standing and make the
    // next drop start too fast.
    if (cc->IsGrounded() && verticalSpeed_ < 0) verticalSpeed_ = 0;
    return;
  }
  verticalSpeed_ = 0;
  if (motion != Vector3(0, 0, 0)) body.SetPosition(body.Position() + motion);
}

}  // namespace platform
