// FirstPersonController: walks the player with the joystick and turns the view with look drags.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

class SceneObject;

// The player's first-person controller. Each frame it turns its object about the vertical axis
// (yaw) and the camera child about its own x axis (pitch, within +-pitchLimit) by
// Input::LookDelta, then walks by Input::Joystick relative to the yaw (y forward, x right) at
// walkingSpeed units per second of game time. With a CharacterController on the same object it
// moves through it (and falls under gravity); without one it sets the position.
//
// Look rate: degrees = pixels * lookSensitivity * 0.01 * (1080 / screen height), so a drag across
// the same fraction of any screen turns the same amount (sensitivity 17: 100 px of a 1080 px
// high screen turn 17 degrees). Disable the component to freeze the player.
class FirstPersonController : public Component {
 public:
  float walkingSpeed = 5.0f;
  float lookSensitivity = 17.0f;
  float pitchLimit = 80.0f;
  float gravity = -9.81f;
  // The object that pitches; default: the first child with a Camera, else the first child.
  Ref<SceneObject> cameraObject;

  void SetLookSensitivity(float sensitivity) { lookSensitivity = sensitivity; }
  float LookSensitivity() const { return lookSensitivity; }
  void AddWalkingSpeed(float extraSpeed) { walkingSpeed += extraSpeed; }
  // Current pitch in degrees (positive looks down), read from the camera object.
  float Pitch() const;

  void Update() override;

 private:
  SceneObject* PitchTarget() const;
  void Look();
  void Walk();
  float verticalSpeed_ = 0.0f;
};

}  // namespace platform
