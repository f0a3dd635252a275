// Signal<Args...>: a one-to-many notice (task progress, currency changed, a click, an ad closed)
// whose subscriptions belong to an owner and end when the owner is destroyed.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/ref.h"

namespace platform {

// Identifies one subscription of a signal; pass it to Disconnect. Empty when nothing was
// connected (the owner was already destroyed).
class Connection {
 public:
  Connection() = default;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const Connection&) const = default;

 private:
  template <class...>
  friend class Signal;
  explicit Connection(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

namespace signal_detail {
// Connection ids are unique across signals, so a handle given to the wrong signal matches nothing.
inline std::atomic<std::uint64_t> nextConnection{1};
}  // namespace signal_detail

// A list of handlers called in connection order by Emit. A subscription is owned by a component
// (or any Tracked): once the owner is destroyed its handler is never called again, and the
// handler with its captures is released no later than the next Emit or Connect. An owner whose
// Destroy is still queued counts as alive until the destroy queue is flushed, like a Ref.
//
// Handlers may connect and disconnect (any handler, themselves included) during an emit: one
// removed during an emit is not called after its removal, one added during an emit is first
// called by the next emit. A handler may destroy the signal itself; the emit then finishes with
// the handlers that were connected when it started. Calls bound by content files (a button's
// click in a scene) run before handlers connected by code, whatever the order of connection.
// Main thread only.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // A handler owned by owner: dropped when the owner is destroyed. Nothing is connected (and an
  // empty handle returned) when the owner is already gone.
  Connection Connect(const Tracked& owner, Handler handler) {
    return Add(owner.Life(), Kind::Owned, std::move(handler));
  }

  // A method of the owner: signal.Connect(*this, &Truck::OnTaskProgress).
  template <class T, class Method>
  Connection Connect(T& owner, Method method) requires std::is_base_of_v<Tracked, T> &&
      std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T&, Args...> {
    return Connect(static_cast<const Tracked&>(owner),
                   [&owner, method](Args... args) { std::invoke(method, owner, args...); });
  }

  // A handler with no owner, for code that has no component to own it (hosts, tests, services
  // talking to services). It stays until disconnected or the signal goes.
  Connection ConnectUnowned(Handler handler) { return Add({}, Kind::Unowned, std::move(handler)); }

  // A call bound by a content file to its target component: owned by the target, kept by
  // DisconnectListeners, and called before the handlers connected by code.
  Connection ConnectContentBinding(const Tracked& target, Handler handler) {
    return Add(target.Life(), Kind::ContentBinding, std::move(handler));
  }

  // Returns false when the handle is not (or no longer) connected here.
  bool Disconnect(Connection connection) {
    if (!state_ || !connection) return false;
    for (const auto& slot : state_->slots) {
      if (slot->id == connection.id_ && slot->live) {
        Handler released = Retire(*state_, *slot);
        Compact(*state_);
        return true;
      }
    }
    return false;
  }

  // Removes every subscription made by code; calls bound by content files stay.
  void DisconnectListeners() {
    if (!state_) return;
    std::vector<Handler> released;
    for (const auto& slot : state_->slots) {
      if (slot->live && slot->kind != Kind::ContentBinding) {
        released.push_back(Retire(*state_, *slot));
      }
    }
    Compact(*state_);
  }

  // Calls every handler connected now whose owner is alive.
  void Emit(Args... args) {
    if (!state_ || state_->slots.empty()) return;
    // Held for the whole emit: a handler may destroy this signal.
    const std::shared_ptr<State> state = state_;
    const std::size_t count = state->slots.size();
    {
      const EmitScope scope(*state);
      for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = *state->slots[i];
        if (!slot.live) continue;
        if (slot.OwnerGone()) {
          Handler released = Retire(*state, slot);
          continue;
        }
        Call(*state, slot, args...);
      }
    }
    Compact(*state);
  }

  // Subscriptions that would be called now.
  std::size_t Count() const {
    if (!state_) return 0;
    std::size_t n = 0;
    for (const auto& slot : state_->slots) n += slot->live && !slot->OwnerGone() ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  enum class Kind { Owned, Unowned, ContentBinding };

  struct Slot {
    std::uint64_t id = 0;
    Kind kind = Kind::Owned;
    std::weak_ptr<const bool> owner;
    Handler handler;
    bool live = true;
    int running = 0;  // calls of this handler in progress (emits may nest)

    bool OwnerGone() const { return kind != Kind::Unowned && owner.expired(); }
  };

  // Slots live on the heap so that a handler keeps its address while connects grow the list.
  // Dead slots are only erased when no emit is running, so an emit's indices stay valid.
  struct State {
    std::vector<std::unique_ptr<Slot>> slots;
    int emitting = 0;
    bool dirty = false;      // dead slots waiting to be erased
    bool unordered = false;  // a content binding appended during an emit, to move up front
  };

  struct EmitScope {
    explicit EmitScope(State& s) : state(s) { ++state.emitting; }
    ~EmitScope() { --state.emitting; }
    EmitScope(const EmitScope&) = delete;
    EmitScope& operator=(const EmitScope&) = delete;
    State& state;
  };

  static void Call(State& state, Slot& slot, Args&... args) {
    struct Running {
      explicit Running(Slot& s) : slot(s) { ++slot.running; }
      ~Running() { --slot.running; }
      Running(const Running&) = delete;
      Running& operator=(const Running&) = delete;
      Slot& slot;
    };
    {
      const Running running(slot);
      slot.handler(args...);
    }
    // Disconnected, or its owner destroyed, by the handler itself: release it now it has returned.
    if (slot.running == 0 && slot.handler && (!slot.live || slot.OwnerGone())) {
      Handler released = Retire(state, slot);
    }
  }

  // Marks a slot dead and hands back its handler for the caller to release once the list is
  // consistent (releasing runs the captures' destructors, which may use this signal). A handler
  // that is running is kept until it returns.
  static Handler Retire(State& state, Slot& slot) {
    slot.live = false;
    state.dirty = true;
    if (slot.running > 0) return nullptr;
    Handler released = std::move(slot.handler);
    slot.handler = nullptr;
    return released;
  }

  // When no emit is running: erases dead slots (their handlers are already released) and moves
  // content bindings connected during an emit in front of the handlers connected by code.
  static void Compact(State& state) {
    if (state.emitting > 0) return;
    if (state.dirty) {
      state.dirty = false;
      std::erase_if(state.slots, [](const std::unique_ptr<Slot>& slot) { return !slot->live; });
    }
    if (state.unordered) {
      state.unordered = false;
      std::stable_partition(state.slots.begin(), state.slots.end(),
                            [](const std::unique_ptr<Slot>& slot) { return IsBinding(*slot); });
    }
  }

  static bool IsBinding(const Slot& slot) { return slot.kind == Kind::ContentBinding; }

  Connection Add(std::weak_ptr<const bool> owner, Kind kind, Handler handler) {
    if (kind != Kind::Unowned && owner.expired()) return {};
    if (!state_) state_ = std::make_shared<State>();
    // Drop the subscriptions of owners destroyed since the last emit.
    std::vector<Handler> released;
    for (const auto& slot : state_->slots) {
      if (slot->live && slot->OwnerGone()) released.push_back(Retire(*state_, *slot));
    }
    Compact(*state_);
    auto slot = std::make_unique<Slot>();
    slot->id = signal_detail::nextConnection.fetch_add(1, std::memory_order_relaxed);
    slot->kind = kind;
    slot->owner = std::move(owner);
    slot->handler = std::move(handler);
    const Connection connection(slot->id);
    auto& slots = state_->slots;
    if (kind != Kind::ContentBinding) {
      slots.push_back(std::move(slot));
    } else if (state_->emitting > 0) {
      slots.push_back(std::move(slot));  // an emit holds indices; moved up front after it
      state_->unordered = true;
    } else {
      const auto firstCode = std::find_if_not(
          slots.begin(), slots.end(), [](const std::unique_ptr<Slot>& s) { return IsBinding(*s); });
      slots.insert(firstCode, std::move(slot));
    }
    return connection;
  }

  std::shared_ptr<State> state_;
};

}  // namespace platform
