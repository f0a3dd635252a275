/*
 * Eases scene objects toward poses picked by named parameters. Animate ages the trigger timers,
 * turns newly consumed triggers into fresh timers, then moves the target objects toward their
 * remembered places plus the offsets and swings that Holds lets through. Timers, clock and
 * remembered places persist between calls, so motion carries on from frame to frame.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

namespace platform {

namespace {
template <class Map, class V>
V Lookup(const Map& m, const std::string& name, V fallback) {
  auto it = m.find(name);
  return it == m.end() ? fallback : it->second;
}
}  // namespace

bool Animator::GetBool(const std::string& name) const {
  return Lookup(bools_, name, false);
}
float Animator::GetFloat(const std::string& name) const {
  return Lookup(floats_, name, 0.0f);
}
int Animator::GetInteger(const std::string& name) const {
  return Lookup(ints_, name, 0);
}

void Animator::SetTrigger(const std::string& name) {
  triggers_.insert(name);
  history_.push_back(name);
  while (history_.size() > kHistoryLimit) history_.pop_front();
}

bool Animator::Holds(const std::string& when) const {
  if (GetBool(when)) return true;
  auto it = triggerLeft_.find(when);
  return it != triggerLeft_.end() && it->second > 0.0f;
}

void Animator::Animate(float dt) {
  if (poses.empty()) return;
  dt = std::max(0.0f, dt) * speed;
  clock_ += dt;
  // Timers age before triggers are consumed below, so a newly set trigger gets its full
  // triggerSeconds.
  for (auto& [name, left] : triggerLeft_) left -= dt;
  for (const AnimatorPose& pose : poses) {
    // Two poses may share one trigger: the first consumes it, but the timer is kept by name, so
    // both hold.
    if (!pose.when.empty() && ConsumeTrigger(pose.when)) triggerLeft_[pose.when] = triggerSeconds;
  }
  // Each object once, in the order its first pose is listed.
  std::vector<const std::string*> targets;
  for (const AnimatorPose& pose : poses) {
    const bool seen = std::any_of(targets.begin(), targets.end(),
                                  [&](const std::string* t) { return *t == pose.target; });
    if (!seen) targets.push_back(&pose.target);
  }
  // Exponential easing keeps the pace independent of frame rate: a blendRate of 10 and a dt of 0.1
  // cover about 63% of the remaining distance.
  const float follow = 1.0f - std::exp(-blendRate * dt);
  constexpr float kTwoPi = 6.2831853f;
  for (const std::string* target : targets) {
    SceneObject* o = target->empty() ? &Object() : Object().Find(*target);
    if (o == nullptr) continue;
    // try_emplace keeps the first position stored; rereading it each frame would make the offsets
    // pile up.
    auto rest = restPlaces_.try_emplace(*target, o->LocalPosition()).first->second;
    Vector3 goal = rest;
    Vector3 swing{0, 0, 0};
    bool held = false;
    for (const AnimatorPose& pose : poses) {
      if (pose.target != *target || pose.when.empty() || !Holds(pose.when)) continue;
      held = true;
      goal += pose.offset;
      swing += pose.swing * std::sin(kTwoPi * pose.rate * clock_);
    }
    if (!held) {
      for (const AnimatorPose& pose : poses) {
        if (pose.target == *target && pose.when.empty()) goal += pose.offset;
      }
    }
    const Vector3 now = o->LocalPosition();
    o->SetLocalPosition(now + (goal + swing - now) * follow);
  }
}

}  // namespace platform
