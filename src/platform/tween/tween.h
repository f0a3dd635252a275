// Tween: a handle to a running tween, configured by chaining setters.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/ease.h"

namespace platform {

class Tracked;

namespace detail {
class TweenCore;
}  // namespace detail

// How a looping tween starts its next loop.
enum class LoopType {
  Restart,      // jump back to the start value
  Yoyo,         // play backwards, then forwards again, one leg per loop
  Incremental,  // carry on from the end value by the same change again
};

// A handle to a tween made by the TweenManager (or to a Sequence). Copies share the tween. An
// empty handle (default constructed) ignores every call and reads as inactive.
//
// Timing: a tween waits out its delay, then starts: its start values are read from the target
// at that moment (not when it was made), OnStart fires, and from then on it plays for
// `duration` seconds per loop. It is advanced at the tweens step of each frame by the scaled
// frame delta (or the unscaled one after SetUpdate(true)); the last frame sets the exact end
// value. A tween made before that step in a frame advances in the same frame; one made during
// the step (from a callback) advances from the next frame on. A tween on a scene object (or any
// tracked target) is killed silently, without completion, once its target is destroyed.
//
// Setters are meant for configuring a tween before it starts; Kill, Pause and Play work at any
// time, also from the tween's own callbacks.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Seconds to wait before starting (not counted in Elapsed or Duration).
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops < 0: forever; 0 and 1: play once. With Yoyo each loop is one leg, so 2 loops go there
  // and back.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Turns the tween around: the value it was given becomes the start and is applied at once, and
  // the target's current value becomes the end. Refused once the tween has started.
  Tween& From();
  // true: runs on real time and ignores the time scale.
  Tween& SetUpdate(bool unscaled);
  // Ties the tween to a target: TweenManager::Kill(target) reaches it, and it is killed silently
  // when the target is destroyed. Tweens made on a scene object already have it as target.
  Tween& SetTarget(const Tracked& target);
  // A name for TweenManager::Kill(id).
  Tween& SetId(std::string id);

  // Fires once, when the tween starts playing (after its delay).
  Tween& OnStart(std::function<void()> fn);
  // Fires once, after the last loop (never for endless loops, killed or orphaned tweens).
  Tween& OnComplete(std::function<void()> fn);
  // Fires after every frame that wrote a value.
  Tween& OnUpdate(std::function<void()> fn);
  // Fires at the end of every loop, the last one included.
  Tween& OnStepComplete(std::function<void()> fn);

  // Stops the tween; with complete it first jumps to its end and fires OnComplete (endless loops
  // just stop). A killed tween never runs again.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  // Not killed, not complete and its target (if any) alive.
  bool IsActive() const;
  // Active and not paused (also while waiting out its delay).
  bool IsPlaying() const;
  // Past its delay: start values read and OnStart fired.
  bool IsStarted() const;
  bool IsComplete() const;
  // Seconds played since the start (after the delay); without loops, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Length of one loop, or of all loops (-1 for endless loops).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const Tween& other) const { return core_ == other.core_; }
  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace platform
