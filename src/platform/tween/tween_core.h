// The state behind Tween and Sequence handles (engine internal; game code uses the handles).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {

class Log;

namespace detail {

// Time differences below this count as "there" (float frame deltas add up unevenly).
inline constexpr double kTimeEpsilon = 1e-6;

// What cores need from their manager; cores hold it weakly so handles may outlive the engine.
struct TweenContext {
  Log* log = nullptr;
};

// One tween: settings, play state and the timeline logic shared by every kind.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Top-level step: waits out the delay, then plays dt more seconds.
  void Advance(double dt);
  // Renders the tween at play time t (0 = start, after the delay): starts it on first use,
  // passes loop ends, fires callbacks and completes at the end. Sequences drive nested tweens
  // with it, forwards or backwards.
  void Goto(double t);
  void Kill(bool complete);

  bool Active() const;
  bool TargetGone() const { return hasTarget && targetLife.expired(); }
  bool Infinite() const { return loops < 0; }
  int Legs() const { return loops < 1 ? 1 : loops; }
  // Length of all loops (infinity for endless loops).
  double FullDuration() const;
  void SetTarget(const Tracked& target);
  void Warn(std::string_view text) const;

  // Makes this a "from" tween (see Tween::From); false when the kind has no value to turn.
  virtual bool ApplyFrom() { return false; }
  // Kills nested tweens that match (sequences); returns how many.
  virtual int KillNested(const std::function<bool(const TweenCore&)>& /*match*/,
                         bool /*complete*/) {
    return 0;
  }
  // Drops callbacks, getters and nested tweens once the tween is finished for good, so captures
  // that point back at the tween (a handle inside its own callback) do not keep it alive.
  virtual void Release();
  // Calls fn for every nested tween, depth first (sequences).
  virtual void VisitNested(const std::function<void(const TweenCore&)>& /*fn*/) const {}

  // --- settings --------------------------------------------------------------------------------
  float delay = 0.0f;
  float duration = 0.0f;  // one loop
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  std::string id;
  bool hasTarget = false;
  const Tracked* targetKey = nullptr;  // identity only; never dereferenced
  std::weak_ptr<const bool> targetLife;
  std::function<void()> onStart, onComplete, onUpdate, onStepComplete;
  std::weak_ptr<TweenContext> context;

  // --- state -----------------------------------------------------------------------------------
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool paused = false;
  bool delayDone = false;
  bool fromApplied = false;
  bool nested = false;  // driven by a sequence, not by the manager
  std::weak_ptr<TweenCore> parent;
  double delayElapsed = 0.0;
  double elapsed = 0.0;   // play time accumulated by Advance
  double position = 0.0;  // play time last rendered
  int renderedLeg = -1;
  int completedLegs = 0;

 protected:
  // Reads the start values (when the tween starts, unless From() set them).
  virtual void Startup() {}
  // Writes the value for loop `leg` at eased progress e (0 = start, 1 = end).
  virtual void Render(int leg, double e) = 0;

 private:
  void RenderAt(int leg, double p);
  void Fire(const std::function<void()>& fn);
  // Killed (or the target died, which kills it).
  bool Stopped();
  bool busy_ = false;
};

// A tween that only waits: delayed calls.
class IntervalCore final : public TweenCore {
 protected:
  void Render(int, double) override {}
};

// A timeline of nested tweens and callbacks.
class SequenceCore final : public TweenCore {
 public:
  // One entry of the timeline: a nested tween or a callback.
  struct Item {
    double at = 0.0;  // timeline start (insertion point plus the nested tween's delay)
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };

  // Places a tween or a callback; false (with a warning) when it cannot go in.
  bool AddTween(double insertAt, const std::shared_ptr<TweenCore>& tween,
                const std::shared_ptr<TweenCore>& self);
  bool AddCallback(double at, std::function<void()> fn);
  bool AddInterval(double seconds);
  double lastInsert = 0.0;  // where Join puts the next tween

  int KillNested(const std::function<bool(const TweenCore&)>& match, bool complete) override;
  void VisitNested(const std::function<void(const TweenCore&)>& fn) const override;
  void Release() override;

 protected:
  void Render(int leg, double e) override;

 private:
  bool Editable();
  // Moves the play head from `from` to `to` on the timeline.
  void Sweep(double from, double to, bool fireCallbacks);
  std::vector<Item> items_;
  double head_ = -1.0;  // timeline time last rendered; -1 before the start of a loop
  int leg_ = -1;
};

}  // namespace detail
}  // namespace platform
