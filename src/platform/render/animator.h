// Animator: the named parameters that drive an object's animations.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"

namespace platform {

// Where one of an animator's objects goes while a parameter holds: an offset from its place in
// the content, and a to-and-fro swing on top (scrubbing, shaking). `when` names a bool, which
// holds while true, or a trigger, which holds for triggerSeconds after it is set; a pose with an
// empty `when` is the rest pose, used while no other pose of that object holds.
struct AnimatorPose {
  std::string when;
  std::string target;       // a child path under the animator's object; empty = the object
  Vector3 offset{0, 0, 0};  // local units
  Vector3 swing{0, 0, 0};   // amplitude of the swing, local units
  float rate = 0.0f;        // swings per second
};

// Holds an animation controller's parameters: bools, floats, integers and triggers. The engine
// plays no animation itself; whoever plays them (the back end) reads the bools and consumes the
// triggers. A trigger stays set until consumed or reset. Unknown names read as false / 0.
class Animator : public Component {
 public:
  std::string controller;  // the controller's name in the content
  float speed = 1.0f;
  std::vector<AnimatorPose> poses;
  float blendRate = 10.0f;      // how fast an object follows its pose (per second)
  float triggerSeconds = 0.5f;  // how long a trigger's pose holds

  // Plays the poses for dt seconds: consumes the triggers that have a pose, and moves each posed
  // object toward its place plus the offsets and swings of the poses that hold. The back end
  // calls it once per engine frame before drawing; an animator without poses does nothing.
  void Animate(float dt);

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;

  // Sets a trigger and appends its name to the history.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  // Clears the trigger; true if it was set (the animation it starts should play).
  bool ConsumeTrigger(const std::string& name) { return triggers_.erase(name) != 0; }

  // Every trigger set, oldest first; the oldest are dropped past kHistoryLimit.
  const std::deque<std::string>& TriggerHistory() const { return history_; }
  void ClearTriggerHistory() { history_.clear(); }
  static constexpr std::size_t kHistoryLimit = 256;

  const std::map<std::string, bool>& Bools() const { return bools_; }
  const std::set<std::string>& Triggers() const { return triggers_; }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::set<std::string> triggers_;
  std::deque<std::string> history_;
  // The content place of each posed object, taken the first time it is animated.
  std::map<std::string, Vector3> restPlaces_;
  std::map<std::string, float> triggerLeft_;  // seconds a trigger's pose still holds
  float clock_ = 0.0f;

  bool Holds(const std::string& when) const;
};

}  // namespace platform
