// Input: touches, the primary pointer, the scroll wheel, keys and the virtual joystick.
#pragma once

namespace platform {

class Engine;

// The input state of the current frame, fed by the back end or the automation runner.
class Input {
 public:
  explicit Input(Engine& engine);
  ~Input();

  // Frame step: turns the events queued since the last frame into this frame's state.
  void BeginFrame();

 private:
  Engine& engine_;
};

}  // namespace platform
