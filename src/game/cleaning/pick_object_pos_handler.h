// PickObjectPosHandler: marks where a piece of furniture carried by hand belongs.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On a piece of furniture.
class PickObjectPosHandler : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> OrignalPos;

  static void Describe(platform::ClassBuilder<PickObjectPosHandler>& b);
};
