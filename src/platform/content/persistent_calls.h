// Calls bound by content files: a target component, one of its registered methods and the
// method's fixed argument. UI signals connect them as subscriptions owned by the target;
// components keep their own action lists as PersistentCalls.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

// The type of a bindable method's argument (None: the method takes no argument).
enum class ArgKind { None, Int, Float, String, Bool };

// The argument a bound call passes (monostate for methods without an argument).
using CallArg = std::variant<std::monostate, int, float, std::string, bool>;

// "none", "int", "float", "string" or "bool".
const char* ArgKindName(ArgKind kind);

// One bound call: a method of a component with the argument fixed by the content file.
struct EventBinding {
  Ref<Component> target;
  std::string component;  // registered type name of the target
  std::string method;
  CallArg arg;
  // Calls the method on the target with an argument (set up by the content registry).
  std::function<void(Component& target, const CallArg& arg)> call;

  // Calls the method with the fixed argument. False, and nothing happens, once the target has
  // been destroyed.
  bool Invoke() const;
  // The same with another argument (UI events passing their value on).
  bool InvokeWith(const CallArg& value) const;
};

// An ordered list of bound calls without a run-time argument (action lists, ad callbacks).
class PersistentCalls {
 public:
  void Add(EventBinding binding) { calls_.push_back(std::move(binding)); }
  void Clear() { calls_.clear(); }
  std::size_t Count() const { return calls_.size(); }
  bool Empty() const { return calls_.empty(); }
  const std::vector<EventBinding>& Calls() const { return calls_; }

  // Calls every bound method in order; calls whose target is gone are skipped. A call that
  // changes the list affects the next Invoke only.
  void Invoke() const;

 private:
  std::vector<EventBinding> calls_;
};

}  // namespace platform
