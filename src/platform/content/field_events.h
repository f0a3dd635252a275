// Event bindings in content files: how a Signal<...>, PersistentCalls or EventBinding field is
// written ((lists of) {"target": "@path", "component": "Type", "method": "Name", "arg": value}),
// how a call is checked against the target's registered methods, and how it is bound once the
// objects exist. For a Signal<bool> or Signal<float>, a call without "arg" to a method taking
// that type passes the signal's value on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/parse_context.h"
#include "platform/content/persistent_calls.h"
#include "platform/scene/signal.h"

namespace platform {
namespace content_detail {

// One checked event binding, waiting for its target to be built.
struct BindingPlan {
  int slot = -1;
  std::string component;
  std::string method;
  CallArg arg;
  bool dynamic = false;  // passes the event's own value instead of arg
  std::function<void(Component&, const CallArg&)> call;
};
// A list of bindings; eventArg is the value the event passes (None for clicks and action lists).
bool ParseBindings(const Json& v, ParseContext& ctx, ArgKind eventArg,
                   std::vector<BindingPlan>& out);
bool ParseBinding(const Json& v, ParseContext& ctx, ArgKind eventArg, BindingPlan& out);
EventBinding ResolveBinding(const BindingPlan& plan, BuildContext& ctx);

template <class>
inline constexpr bool kDependentFalse = false;

// The argument kind of a bindable parameter type.
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    return ArgKind::Bool;
  } else if constexpr (std::is_enum_v<D> || (std::is_integral_v<D> && sizeof(D) <= sizeof(int))) {
    return ArgKind::Int;
  } else if constexpr (std::is_floating_point_v<D>) {
    return ArgKind::Float;
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    return ArgKind::String;
  } else {
    static_assert(kDependentFalse<A>, "bindable methods take int, float, string, bool or an enum");
    return ArgKind::None;
  }
}

// The stored argument as the parameter type A (the defaults when it holds another kind).
template <class A>
decltype(auto) ArgFrom(const CallArg& a) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    const bool* b = std::get_if<bool>(&a);
    return b ? *b : false;
  } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
    const int* i = std::get_if<int>(&a);
    return static_cast<D>(i ? *i : 0);
  } else if constexpr (std::is_floating_point_v<D>) {
    const float* f = std::get_if<float>(&a);
    return static_cast<D>(f ? *f : 0.0f);
  } else {
    static const std::string kEmpty;
    const std::string* s = std::get_if<std::string>(&a);
    return static_cast<const std::string&>(s ? *s : kEmpty);
  }
}

// An event value as a call argument.
template <class A>
CallArg MakeCallArg(const A& a) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    return CallArg(static_cast<bool>(a));
  } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
    return CallArg(static_cast<int>(a));
  } else if constexpr (std::is_floating_point_v<D>) {
    return CallArg(static_cast<float>(a));
  } else {
    return CallArg(std::string(a));
  }
}

template <class X>
struct EventTraits {
  static constexpr bool value = false;
};
template <class... A>
struct EventTraits<Signal<A...>> {
  static constexpr bool value = true;
  static_assert(sizeof...(A) <= 1, "bindable events pass at most one value");
  static ArgKind Kind() {
    if constexpr (sizeof...(A) == 0) {
      return ArgKind::None;
    } else {
      return ArgKindOf<A...>();
    }
  }
  // Connects a resolved binding to the signal, owned by its target component: a binding to a
  // destroyed component does nothing.
  static void Bind(Signal<A...>& event, EventBinding binding, bool dynamic) {
    const Component* target = binding.target.Get();
    if (!target) return;
    if constexpr (sizeof...(A) == 1) {
      if (dynamic) {
        event.ConnectContentBinding(
            *target, [b = std::move(binding)](A... value) { b.InvokeWith(MakeCallArg(value...)); });
        return;
      }
    }
    (void)dynamic;
    event.ConnectContentBinding(*target, [b = std::move(binding)](A...) { b.Invoke(); });
  }
};

// --- the event entries of the field table (field_codec.h) ------------------------------------

template <class X>
struct FieldCodec;

// A bindable event: its calls are added as persistent calls once the targets exist.
template <class X>
requires EventTraits<X>::value struct FieldCodec<X> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return "event"; }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<X>& out) {
    std::vector<BindingPlan> plans;
    if (!ParseBindings(v, ctx, EventTraits<X>::Kind(), plans)) return false;
    out = [plans = std::move(plans)](X& event, BuildContext& b) {
      for (const BindingPlan& p : plans) {
        EventBinding binding = ResolveBinding(p, b);
        if (binding.target) EventTraits<X>::Bind(event, std::move(binding), p.dynamic);
      }
    };
    return true;
  }
};

// A component's own action list; the file's calls replace what it held.
template <>
struct FieldCodec<PersistentCalls> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return "event"; }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<PersistentCalls>& out) {
    std::vector<BindingPlan> plans;
    if (!ParseBindings(v, ctx, ArgKind::None, plans)) return false;
    out = [plans = std::move(plans)](PersistentCalls& calls, BuildContext& b) {
      calls.Clear();
      for (const BindingPlan& p : plans) {
        EventBinding binding = ResolveBinding(p, b);
        if (binding.target) calls.Add(std::move(binding));
      }
    };
    return true;
  }
};

// One call.
template <>
struct FieldCodec<EventBinding> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return "call"; }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<EventBinding>& out) {
    BindingPlan plan;
    if (!ParseBinding(v, ctx, ArgKind::None, plan)) return false;
    out = [plan = std::move(plan)](EventBinding& binding, BuildContext& b) {
      binding = ResolveBinding(plan, b);
    };
    return true;
  }
};

}  // namespace content_detail
}  // namespace platform
