/*
 * Runs the clock of a single tween and implements the handle that configures it. Advance uses up
 * the delay and adds up play time; Goto turns a play time into a loop number and progress and
 * fires the callbacks; RenderAt applies direction and easing before the virtual Render writes the
 * value. A nested tween gets Goto straight from its sequence, so its time can also run backwards.
 * A callback may kill the tween or destroy its target, so Goto checks Stopped before it goes on.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_core.h"

namespace platform {
namespace detail {

// --- TweenCore -----------------------------------------------------------------------------------

double TweenCore::FullDuration() const {
  if (Infinite()) return std::numeric_limits<double>::infinity();
  return static_cast<double>(std::max(0.0f, duration)) * Legs();
}

void TweenCore::SetTarget(const Tracked& target) {
  // An empty weak_ptr also reads as expired, so this flag tells a tween without a target from one
  // whose target is gone.
  hasTarget = true;
  targetKey = &target;
  targetLife = target.Life();
}

void TweenCore::Warn(std::string_view text) const {
  if (auto ctx = context.lock(); ctx && ctx->log) ctx->log->Warning(text);
}

bool TweenCore::Active() const {
  if (killed || TargetGone()) return false;
  if (nested) {
    // Completion does not count here: the sequence may still play this tween again or backwards.
    const auto p = parent.lock();
    return p && p->Active();
  }
  return !complete;
}

bool TweenCore::Stopped() {
  if (!killed && TargetGone()) killed = true;
  return killed;
}

void TweenCore::Fire(const std::function<void()>& fn) {
  if (!fn) return;
  // A copy: the callback may replace itself.
  const std::function<void()> call = fn;
  call();
}

void TweenCore::Advance(double dt) {
  if (!delayDone) {
    delayElapsed += dt;
    if (delayElapsed + kTimeEpsilon < delay) return;
    // The part of the step beyond the delay is played at once: with a delay of 1, two steps of 0.6
    // leave 0.2.
    dt = std::max(0.0, delayElapsed - static_cast<double>(delay));
    delayDone = true;
  }
  elapsed += dt;
  Goto(elapsed);
}

void TweenCore::RenderAt(int leg, double p) {
  const bool backwards = loopType == LoopType::Yoyo && leg % 2 == 1;
  // Mirrored before easing, so a backward leg retraces the same curve: p = 0.25 reads the ease at
  // 0.75. Linear skips Evaluate and so stays in double precision.
  const double q = backwards ? 1.0 - p : p;
  const double e = ease == Ease::Linear
                       ? std::clamp(q, 0.0, 1.0)
                       : static_cast<double>(Evaluate(ease, static_cast<float>(q)));
  Render(leg, e);
}

void TweenCore::Goto(double t) {
  if (Stopped()) return;
  busy_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{busy_};

  const bool infinite = Infinite();
  const double full = FullDuration();
  t = std::max(0.0, t);
  if (!infinite && t >= full - kTimeEpsilon) t = full;

  if (!started) {
    started = true;
    if (!fromApplied) Startup();
    Fire(onStart);
    if (Stopped()) return;
  }

  int leg = 0;
  double p = 1.0;
  if (duration > 0.0f) {
    const double d = duration;
    const double whole = std::floor(t / d);
    // Capped because converting a double beyond the int range is undefined.
    leg = whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() - 1
                                                   : static_cast<int>(whole);
    // At the exact end t / d equals the loop count: three loops of 2 s at t = 6 give leg 3, which
    // becomes the end of leg 2 instead of the start of a fourth loop.
    if (!infinite && leg >= Legs()) {
      leg = Legs() - 1;
      p = 1.0;
    } else {
      p = std::clamp((t - whole * d) / d, 0.0, 1.0);
    }
  } else if (!infinite) {
    leg = Legs() - 1;
  }

  // The ends of the loops passed since the last render, in order.
  for (int l = std::max(renderedLeg, 0); l < leg; ++l) {
    // With loops of 1 s, a step from 0.5 to 2.3 renders the ends of legs 0 and 1 here, then leg 2
    // at 0.3 below.
    renderedLeg = l;
    RenderAt(l, 1.0);
    if (Stopped()) return;
    completedLegs = l + 1;
    Fire(onStepComplete);
    if (Stopped()) return;
  }
  renderedLeg = leg;
  completedLegs = leg;
  position = t;
  RenderAt(leg, p);
  if (Stopped()) return;
  Fire(onUpdate);
  if (Stopped()) return;

  if (infinite || t < full) {
    // A sequence can move a nested tween back from its end; clearing this lets it complete again
    // on the next pass.
    complete = false;
    return;
  }
  if (complete) return;
  // The loop above stops before the final leg, so that leg's step callback fires here, while
  // complete is still false.
  completedLegs = Legs();
  Fire(onStepComplete);
  if (Stopped()) return;
  complete = true;
  Fire(onComplete);
}

void TweenCore::Release() {
  onStart = nullptr;
  onComplete = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
}

void TweenCore::Kill(bool completeFirst) {
  if (killed) return;
  // From inside its own callbacks a tween cannot jump ahead: it just stops.
  if (completeFirst && !busy_ && !complete && !Infinite() && !TargetGone()) {
    // A tween that has not started goes through its start in Goto, OnStart included. killed is set
    // only afterwards, since Goto returns at once on a killed tween.
    delayDone = true;
    elapsed = FullDuration();
    Goto(elapsed);
  }
  killed = true;
}

}  // namespace detail

// --- Tween handle --------------------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::From() {
  if (!core_ || core_->fromApplied || core_->killed || core_->TargetGone()) return *this;
  if (core_->started) {
    core_->Warn("Tween.From() ignored: the tween has already started");
    return *this;
  }
  if (core_->ApplyFrom()) {
    // Makes Goto skip Startup, and turns a second From() into a no-op.
    core_->fromApplied = true;
  } else {
    core_->Warn("Tween.From() ignored: this tween has no value to start from");
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const Tracked& target) {
  if (core_) core_->SetTarget(target);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (core_) core_->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (core_) core_->onStepComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

void Tween::Pause() {
  // Only a flag: Advance, Goto and a sequence's Sweep do not read it, so the caller of Advance has
  // to.
  if (core_) core_->paused = true;
}

void Tween::Play() {
  if (core_) core_->paused = false;
}

bool Tween::IsActive() const {
  return core_ && core_->Active();
}
bool Tween::IsPlaying() const {
  return IsActive() && !core_->paused;
}
bool Tween::IsStarted() const {
  return core_ && core_->started;
}
bool Tween::IsComplete() const {
  return core_ && core_->complete;
}

float Tween::Elapsed(bool includeLoops) const {
  if (!core_ || !core_->started) return 0.0f;
  if (includeLoops) return static_cast<float>(core_->position);
  if (core_->duration <= 0.0f) return 0.0f;
  if (core_->complete) return core_->duration;
  // position runs over all loops, so earlier ones are taken off: 5 s into loops of 2 s is leg 2,
  // leaving 1.
  return static_cast<float>(core_->position -
                            std::max(core_->renderedLeg, 0) * static_cast<double>(core_->duration));
}

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0.0f;
  if (!includeLoops) return core_->duration;
  return core_->Infinite() ? -1.0f : static_cast<float>(core_->FullDuration());
}

int Tween::CompletedLoops() const {
  return core_ ? core_->completedLegs : 0;
}

}  // namespace platform
