/*
 * Runs method calls bound to components. A list's Invoke runs each binding in turn, and each
 * binding passes its stored argument through InvokeWith.
 */
#include "platform/content/persistent_calls.h"

namespace platform {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Bool:
      return "bool";
  }
  return "none";
}

bool EventBinding::Invoke() const {
  return InvokeWith(arg);
}

bool EventBinding::InvokeWith(const CallArg& value) const {
  Component* c = target.Get();
  if (!c || !call) return false;
  call(*c, value);
  return true;
}

void PersistentCalls::Invoke() const {
  // Iterates over a copy, because a called method may change calls_ and invalidate its iterators.
  const std::vector<EventBinding> calls = calls_;
  for (const EventBinding& b : calls) b.Invoke();
}

}  // namespace platform
