// TweenManager: runs the engine's tweens and sequences.
#pragma once

namespace platform {

class Engine;

// Owns and advances every running tween.
class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Frame step: advance tweens by scaled (or, for unscaled tweens, real) time.
  void Advance();

 private:
  Engine& engine_;
};

}  // namespace platform
