// A small multicast event for service notifications: subscribe, unsubscribe, raise.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::services {

// Identifies one subscription; pass it to Unsubscribe.
struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

namespace detail {
inline std::atomic<std::uint64_t> nextEventToken{1};
}

// A list of handlers called in subscription order. Handlers may subscribe or unsubscribe (any
// handler, themselves included) while the event is being raised: a handler removed during a raise
// is not called after its removal, and one added during a raise is first called by the next raise.
// Main thread only.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->token = EventToken{detail::nextEventToken.fetch_add(1)};
    slot->handler = std::move(handler);
    slots_.push_back(slot);
    return slot->token;
  }

  // Returns false when the token is not (or no longer) subscribed here.
  bool Unsubscribe(EventToken token) {
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [&](const std::shared_ptr<Slot>& s) { return s->token == token; });
    if (it == slots_.end()) return false;
    (*it)->live = false;
    slots_.erase(it);
    return true;
  }

  void UnsubscribeAll() {
    for (auto& slot : slots_) slot->live = false;
    slots_.clear();
  }

  // Calls every handler subscribed now. Safe even if a handler destroys this event.
  void Raise(Args... args) const {
    if (slots_.empty()) return;
    const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
    for (const auto& slot : snapshot) {
      if (slot->live && slot->handler) slot->handler(args...);
    }
  }

  std::size_t Count() const { return slots_.size(); }
  bool Empty() const { return slots_.empty(); }

 private:
  struct Slot {
    EventToken token;
    Handler handler;
    bool live = true;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace platform::services
