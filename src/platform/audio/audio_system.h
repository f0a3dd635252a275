// AudioSystem: audio clips by name, the global pause, and the mixer the sources play through.
#pragma once

namespace platform {

class Engine;

// The engine's audio state.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();

 private:
  Engine& engine_;
};

}  // namespace platform
