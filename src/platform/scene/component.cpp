/*
 * Passes a component's requests on to its engine, naming the component as owner when routines and
 * calls start so that they can be stopped together later. Apart from SetEnabled, which checks
 * object_ first, these methods need the component to be attached to an object.
 */
#include "platform/scene/component.h"

#include "platform/engine.h"

namespace platform {

Engine& Component::GetEngine() const {
  return object_->GetEngine();
}
Log& Component::GetLog() const {
  return object_->GetEngine().GetLog();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a change made before attachment is kept without calling the
  // engine.
  if (!object_ || IsDestroyed() || destroyQueued_) return;
  // live_ guards both branches, so activation and deactivation are requested only when the state
  // really has to change.
  if (enabled && object_->ActiveInHierarchy() && awoken_ && !live_) {
    GetEngine().ActivateComponent(*this);
  } else if (!enabled && live_) {
    GetEngine().DeactivateComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_->ActiveInHierarchy() || IsDestroyed()) {
    GetLog().Error("A routine cannot start on the inactive object '" + object_->Name() + "'");
    return {};
  }
  return GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  GetEngine().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
  GetEngine().Routines().StopAll(this);
}

CallHandle Component::Invoke(std::function<void()> fn, float delay) {
  // The second option is the repeat rate, 0 for a single call; the third is true only for
  // InvokeUnscaled.
  return GetEngine().Calls().Schedule(this, std::move(fn), CallOptions{delay, 0.0f, false});
}

CallHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  return GetEngine().Calls().Schedule(this, std::move(fn), CallOptions{delay, rate, false});
}

CallHandle Component::InvokeUnscaled(std::function<void()> fn, float delay) {
  return GetEngine().Calls().Schedule(this, std::move(fn), CallOptions{delay, 0.0f, true});
}

void Component::CancelInvoke(CallHandle handle) {
  GetEngine().Calls().Cancel(handle);
}
void Component::CancelInvokes() {
  GetEngine().Calls().CancelAll(this);
}

}  // namespace platform
