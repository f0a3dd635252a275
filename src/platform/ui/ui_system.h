// UiSystem: routes the pointer to the topmost UI element, else to the collider under it.
#pragma once

namespace platform {

class Engine;

// Pointer routing for the UI and for presses on scene colliders.
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();

  // Frame step (after input): deliver down, up and click events.
  void Route();

 private:
  Engine& engine_;
};

}  // namespace platform
