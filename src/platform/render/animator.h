// Animator: the named parameters that drive an object's animations.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "platform/scene/component.h"

namespace platform {

// Holds an animation controller's parameters: bools, floats, integers and triggers. The engine
// plays no animation itself; whoever plays them (the back end) reads the bools and consumes the
// triggers. A trigger stays set until consumed or reset. Unknown names read as false / 0.
class Animator : public Component {
 public:
  std::string controller;  // the controller's name in the content
  float speed = 1.0f;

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
};

}  // namespace platform
