// UiEvent: a list of callbacks fired by UI controls; scene-bound calls stay, run-time
// listeners can be added and removed.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Listeners of a control event (click, value changed). Scene files bind persistent calls; code
// adds run-time listeners. Listeners added or removed while the event fires take effect next time.
template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;

  // A run-time listener; returns an id for RemoveListener.
  std::uint64_t AddListener(Fn fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  void RemoveListener(std::uint64_t id) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; });
  }
  // Removes the run-time listeners; calls bound by the scene stay.
  void RemoveAllListeners() { listeners_.clear(); }
  // A call bound by the scene file.
  void AddPersistent(Fn fn) { persistent_.push_back(std::move(fn)); }
  std::size_t PersistentCount() const { return persistent_.size(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const auto persistent = persistent_;
    const auto listeners = listeners_;
    for (const auto& fn : persistent) fn(args...);
    for (const auto& e : listeners) e.fn(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    Fn fn;
  };
  std::vector<Fn> persistent_;
  std::vector<Entry> listeners_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
