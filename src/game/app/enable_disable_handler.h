// Enable_Disable_Handler: runs the actions a scene configures at each lifecycle point of its
// object.
#pragma once

#include "platform/content/persistent_calls.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"

// Each list's calls run in order; a call whose target is gone is skipped.
class Enable_Disable_Handler : public platform::Component {
 public:
  platform::PersistentCalls start;      // on the first frame
  platform::PersistentCalls onEnable;   // on every activation
  platform::PersistentCalls onDisable;  // on every deactivation
  platform::PersistentCalls onDestroy;  // when destroyed

  void Start() override { start.Invoke(); }
  void OnEnable() override { onEnable.Invoke(); }
  void OnDisable() override { onDisable.Invoke(); }
  void OnDestroy() override { onDestroy.Invoke(); }

  static void Describe(platform::ClassBuilder<Enable_Disable_Handler>& b);
};
