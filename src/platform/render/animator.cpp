#include "platform/render/animator.h"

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

}  // namespace platform
