// UiObject: one entry of the evidence hunt's list — its picture or name, tick and sparkle.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On each list entry (made from the controller's list-entry template).
class UiObject : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> Icon;
  platform::Ref<platform::SceneObject> Name;
  platform::Ref<platform::SceneObject> Tick;
  platform::Ref<platform::SceneObject> Particle;
  float AnimationDelay = 0.5f;

  // The entry's item was the last of its kind: the icon settles, the tick and sparkle show with
  // the collect sound, and a second later the entry goes.
  void Done();
  // Deactivates the entry after `delay` seconds.
  void DisableObject(float delay);

  static void Describe(platform::ClassBuilder<UiObject>& b);
};
