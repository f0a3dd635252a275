/*
 * Spins its object a little on every update.
 */
#include "game/minigame/fan_rotation.h"

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

void FanRotation::Update() {
  // Scaling by deltaTime keeps the speed independent of frame rate: 100 over 0.02 s turns 2
  // degrees.
  Object().Rotate({0.0f, 0.0f, rotationSpeed * GetEngine().GetTime().deltaTime},
                  platform::Space::Self);
}

void FanRotation::Describe(platform::ClassBuilder<FanRotation>& b) {
  b.Field("rotationSpeed", &FanRotation::rotationSpeed);
}
