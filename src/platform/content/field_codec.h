// How each C++ field type is written in content files, and how its JSON value becomes a setter
// that assigns it when the objects are built.
//
// Written forms: bool, integers (any integer type, range-checked), float/double and strings as
// JSON; Vector2/3/4 as [x, y, ...]; Quaternion as Euler degrees [x, y, z] or {"x", "y", "z", "w"};
// Color as [r, g, b(, a)] in 0..1 or "#RRGGBBAA"; LayerMask as a list of layer names, one name,
// "Everything", "Nothing" or the bits (-1: every layer); enums as the number or a registered name;
// SceneObject* / Ref<SceneObject> as "@Root/Child"; a component (T* or Ref<T>) as
// "@Root/Child:Type", {"ref": "@Root/Child", "type": "Type"} or "@Root/Child" (the first
// component there that is a T); Sprite, Texture, Material, AudioClip and Template by name;
// std::vector and std::array as JSON lists; registered records as JSON objects (fields left out
// keep their values); Signal<...>, PersistentCalls and EventBinding as (lists of)
// {"target": "@path", "component": "Type", "method": "Name", "arg": value}. null clears a
// reference. For a Signal<bool> or Signal<float>, a call without "arg" to a method taking that
// type passes the signal's value on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/parse_context.h"
#include "platform/content/persistent_calls.h"
#include "platform/math.h"
#include "platform/scene/layers.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/signal.h"

namespace platform {

struct Sprite;
struct Texture;
struct Material;
struct AudioClip;
struct Template;

// Assigns a parsed value to a field of type X once the objects exist.
template <class X>
using Setter = std::function<void(X& target, BuildContext& ctx)>;

namespace content_detail {

// Scalar and maths values; each reports its fault at the current location and returns false.
bool ParseBool(const Json& v, ParseContext& ctx, bool& out);
bool ParseInt(const Json& v, ParseContext& ctx, int& out);
bool ParseInt64(const Json& v, ParseContext& ctx, std::int64_t& out);
// A whole number within [lo, hi] (other integer types).
bool ParseWholeIn(const Json& v, ParseContext& ctx, std::int64_t lo, std::int64_t hi,
                  std::int64_t& out);
bool ParseFloat(const Json& v, ParseContext& ctx, float& out);
bool ParseDouble(const Json& v, ParseContext& ctx, double& out);
bool ParseString(const Json& v, ParseContext& ctx, std::string& out);
bool ParseVector2(const Json& v, ParseContext& ctx, Vector2& out);
bool ParseVector3(const Json& v, ParseContext& ctx, Vector3& out);
bool ParseVector4(const Json& v, ParseContext& ctx, Vector4& out);
bool ParseQuaternion(const Json& v, ParseContext& ctx, Quaternion& out);
bool ParseColor(const Json& v, ParseContext& ctx, Color& out);
bool ParseLayerMask(const Json& v, ParseContext& ctx, LayerMask& out);
bool ParseEnumValue(const Json& v, ParseContext& ctx, std::type_index type, int& out);

// References; slot -1 stands for null in the file.
bool ParseObjectRef(const Json& v, ParseContext& ctx, int& slot);
bool ParseComponentRef(const Json& v, ParseContext& ctx, ComponentWant want, int& slot);
// An asset or template name; empty for null.
bool ParseAssetName(const Json& v, ParseContext& ctx, AssetKind kind, std::string& name);
const Sprite* FindSpriteAsset(BuildContext& ctx, const std::string& name);
const Texture* FindTextureAsset(BuildContext& ctx, const std::string& name);
Material* FindMaterialAsset(BuildContext& ctx, const std::string& name);
const AudioClip* FindClipAsset(BuildContext& ctx, const std::string& name);
const Template* FindTemplateAsset(BuildContext& ctx, const std::string& name);

// A record (a registered plain struct) from a JSON object; out applies its fields in place.
bool ParseRecord(const Json& v, ParseContext& ctx, std::type_index type, Applier& out);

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
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class X>
struct IsStdArray : std::false_type {};
template <class E, std::size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

template <class X>
struct RefTarget {
  static constexpr bool value = false;
};
template <class T>
struct RefTarget<Ref<T>> {
  static constexpr bool value = true;
  using type = T;
};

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

template <class X>
Setter<X> Assign(X value) {
  return [value = std::move(value)](X& target, BuildContext&) { target = value; };
}

template <class T>
ComponentWant WantOf(ParseContext& ctx) {
  ComponentWant want;
  want.label = ctx.ComponentLabel(typeid(T), "component");
  if constexpr (!std::is_same_v<T, Component>) {
    want.accepts = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
  }
  return want;
}

}  // namespace content_detail

// A short name of the written form, for messages and listings.
template <class X>
std::string TypeLabel() {
  using namespace content_detail;
  if constexpr (std::is_same_v<X, bool>) {
    return "bool";
  } else if constexpr (std::is_integral_v<X>) {
    return "int";
  } else if constexpr (std::is_same_v<X, float> || std::is_same_v<X, double>) {
    return "float";
  } else if constexpr (std::is_same_v<X, std::string>) {
    return "string";
  } else if constexpr (std::is_enum_v<X>) {
    return "enum";
  } else if constexpr (std::is_same_v<X, Vector2>) {
    return "Vector2";
  } else if constexpr (std::is_same_v<X, Vector3>) {
    return "Vector3";
  } else if constexpr (std::is_same_v<X, Vector4>) {
    return "Vector4";
  } else if constexpr (std::is_same_v<X, Quaternion>) {
    return "Quaternion";
  } else if constexpr (std::is_same_v<X, Color>) {
    return "Color";
  } else if constexpr (std::is_same_v<X, LayerMask>) {
    return "LayerMask";
  } else if constexpr (std::is_same_v<X, SceneObject*> || std::is_same_v<X, Ref<SceneObject>>) {
    return "object";
  } else if constexpr (std::is_pointer_v<X> &&
                       std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<X>>>) {
    return "component";
  } else if constexpr (RefTarget<X>::value) {
    return "component";
  } else if constexpr (std::is_same_v<X, const Sprite*>) {
    return "Sprite";
  } else if constexpr (std::is_same_v<X, const Texture*>) {
    return "Texture";
  } else if constexpr (std::is_same_v<X, Material*> || std::is_same_v<X, const Material*>) {
    return "Material";
  } else if constexpr (std::is_same_v<X, const AudioClip*>) {
    return "AudioClip";
  } else if constexpr (std::is_same_v<X, const Template*>) {
    return "Template";
  } else if constexpr (EventTraits<X>::value || std::is_same_v<X, PersistentCalls>) {
    return "event";
  } else if constexpr (std::is_same_v<X, EventBinding>) {
    return "call";
  } else if constexpr (IsVector<X>::value || IsStdArray<X>::value) {
    return "list of " + TypeLabel<typename X::value_type>();
  } else {
    return "record";
  }
}

// Parses the JSON value of a field of type X. On success out assigns it at build time; on
// failure the faults are reported to ctx.
template <class X>
bool ParseValue(const Json& v, ParseContext& ctx, Setter<X>& out);

// Parses every element of a JSON list (reporting each fault under "[i]"); false when any failed.
template <class E>
bool ParseElements(const Json& v, ParseContext& ctx, std::vector<Setter<E>>& items) {
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ParseContext::FieldPart part(ctx, "[" + std::to_string(i) + "]");
    Setter<E> s;
    if (ParseValue<E>(v[i], ctx, s)) {
      items.push_back(std::move(s));
    } else {
      ok = false;
    }
  }
  return ok;
}

template <class X>
bool ParseValue(const Json& v, ParseContext& ctx, Setter<X>& out) {
  using namespace content_detail;
  if constexpr (std::is_same_v<X, bool>) {
    bool b = false;
    if (!ParseBool(v, ctx, b)) return false;
    out = Assign<X>(b);
  } else if constexpr (std::is_same_v<X, int>) {
    int i = 0;
    if (!ParseInt(v, ctx, i)) return false;
    out = Assign<X>(i);
  } else if constexpr (std::is_same_v<X, std::int64_t>) {
    std::int64_t i = 0;
    if (!ParseInt64(v, ctx, i)) return false;
    out = Assign<X>(i);
  } else if constexpr (std::is_integral_v<X> && !std::is_same_v<X, bool>) {
    constexpr std::int64_t lo = static_cast<std::int64_t>(std::numeric_limits<X>::min());
    constexpr std::int64_t hi =
        std::numeric_limits<X>::max() >
                static_cast<std::make_unsigned_t<X>>(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : static_cast<std::int64_t>(std::numeric_limits<X>::max());
    std::int64_t i = 0;
    if (!ParseWholeIn(v, ctx, lo, hi, i)) return false;
    out = Assign<X>(static_cast<X>(i));
  } else if constexpr (std::is_same_v<X, float>) {
    float f = 0;
    if (!ParseFloat(v, ctx, f)) return false;
    out = Assign<X>(f);
  } else if constexpr (std::is_same_v<X, double>) {
    double d = 0;
    if (!ParseDouble(v, ctx, d)) return false;
    out = Assign<X>(d);
  } else if constexpr (std::is_same_v<X, std::string>) {
    std::string s;
    if (!ParseString(v, ctx, s)) return false;
    out = Assign<X>(std::move(s));
  } else if constexpr (std::is_enum_v<X>) {
    int i = 0;
    if (!ParseEnumValue(v, ctx, typeid(X), i)) return false;
    out = Assign<X>(static_cast<X>(i));
  } else if constexpr (std::is_same_v<X, Vector2>) {
    Vector2 x{};
    if (!ParseVector2(v, ctx, x)) return false;
    out = Assign<X>(x);
  } else if constexpr (std::is_same_v<X, Vector3>) {
    Vector3 x{};
    if (!ParseVector3(v, ctx, x)) return false;
    out = Assign<X>(x);
  } else if constexpr (std::is_same_v<X, Vector4>) {
    Vector4 x{};
    if (!ParseVector4(v, ctx, x)) return false;
    out = Assign<X>(x);
  } else if constexpr (std::is_same_v<X, Quaternion>) {
    Quaternion q{1, 0, 0, 0};
    if (!ParseQuaternion(v, ctx, q)) return false;
    out = Assign<X>(q);
  } else if constexpr (std::is_same_v<X, Color>) {
    Color c;
    if (!ParseColor(v, ctx, c)) return false;
    out = Assign<X>(c);
  } else if constexpr (std::is_same_v<X, LayerMask>) {
    LayerMask m;
    if (!ParseLayerMask(v, ctx, m)) return false;
    out = Assign<X>(m);
  } else if constexpr (std::is_same_v<X, SceneObject*> || std::is_same_v<X, Ref<SceneObject>>) {
    int slot = -1;
    if (!ParseObjectRef(v, ctx, slot)) return false;
    out = [slot](X& target, BuildContext& b) { target = b.ObjectAt(slot); };
  } else if constexpr (std::is_pointer_v<X> &&
                       std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<X>>>) {
    using T = std::remove_cv_t<std::remove_pointer_t<X>>;
    int slot = -1;
    if (!ParseComponentRef(v, ctx, WantOf<T>(ctx), slot)) return false;
    out = [slot](X& target, BuildContext& b) { target = dynamic_cast<T*>(b.ComponentAt(slot)); };
  } else if constexpr (RefTarget<X>::value) {
    using T = typename RefTarget<X>::type;
    static_assert(std::is_base_of_v<Component, T>, "Ref fields point at objects or components");
    int slot = -1;
    if (!ParseComponentRef(v, ctx, WantOf<T>(ctx), slot)) return false;
    out = [slot](X& target, BuildContext& b) { target = dynamic_cast<T*>(b.ComponentAt(slot)); };
  } else if constexpr (std::is_same_v<X, const Sprite*>) {
    std::string name;
    if (!ParseAssetName(v, ctx, AssetKind::Sprite, name)) return false;
    out = [name](X& t, BuildContext& b) { t = name.empty() ? nullptr : FindSpriteAsset(b, name); };
  } else if constexpr (std::is_same_v<X, const Texture*>) {
    std::string name;
    if (!ParseAssetName(v, ctx, AssetKind::Texture, name)) return false;
    out = [name](X& t, BuildContext& b) { t = name.empty() ? nullptr : FindTextureAsset(b, name); };
  } else if constexpr (std::is_same_v<X, Material*> || std::is_same_v<X, const Material*>) {
    std::string name;
    if (!ParseAssetName(v, ctx, AssetKind::Material, name)) return false;
    out = [name](X& t, BuildContext& b) {
      t = name.empty() ? nullptr : FindMaterialAsset(b, name);
    };
  } else if constexpr (std::is_same_v<X, const AudioClip*>) {
    std::string name;
    if (!ParseAssetName(v, ctx, AssetKind::AudioClip, name)) return false;
    out = [name](X& t, BuildContext& b) { t = name.empty() ? nullptr : FindClipAsset(b, name); };
  } else if constexpr (std::is_same_v<X, const Template*>) {
    std::string name;
    if (!ParseAssetName(v, ctx, AssetKind::Template, name)) return false;
    out = [name](X& t, BuildContext& b) {
      t = name.empty() ? nullptr : FindTemplateAsset(b, name);
    };
  } else if constexpr (EventTraits<X>::value) {
    std::vector<BindingPlan> plans;
    if (!ParseBindings(v, ctx, EventTraits<X>::Kind(), plans)) return false;
    out = [plans = std::move(plans)](X& event, BuildContext& b) {
      for (const BindingPlan& p : plans) {
        EventBinding binding = ResolveBinding(p, b);
        if (binding.target) EventTraits<X>::Bind(event, std::move(binding), p.dynamic);
      }
    };
  } else if constexpr (std::is_same_v<X, PersistentCalls>) {
    std::vector<BindingPlan> plans;
    if (!ParseBindings(v, ctx, ArgKind::None, plans)) return false;
    out = [plans = std::move(plans)](X& calls, BuildContext& b) {
      calls.Clear();
      for (const BindingPlan& p : plans) {
        EventBinding binding = ResolveBinding(p, b);
        if (binding.target) calls.Add(std::move(binding));
      }
    };
  } else if constexpr (std::is_same_v<X, EventBinding>) {
    BindingPlan plan;
    if (!ParseBinding(v, ctx, ArgKind::None, plan)) return false;
    out = [plan = std::move(plan)](X& binding, BuildContext& b) {
      binding = ResolveBinding(plan, b);
    };
  } else if constexpr (IsVector<X>::value) {
    using E = typename X::value_type;
    if (!v.is_array()) {
      ctx.Error("expected a list");
      return false;
    }
    std::vector<Setter<E>> items;
    if (!ParseElements<E>(v, ctx, items)) return false;
    out = [items = std::move(items)](X& target, BuildContext& b) {
      X fresh;
      fresh.reserve(items.size());
      for (const Setter<E>& s : items) {
        E e{};
        s(e, b);
        fresh.push_back(std::move(e));
      }
      target = std::move(fresh);
    };
  } else if constexpr (IsStdArray<X>::value) {
    using E = typename X::value_type;
    constexpr std::size_t n = std::tuple_size_v<X>;
    if (!v.is_array() || v.size() != n) {
      ctx.Error("expected a list of " + std::to_string(n));
      return false;
    }
    std::vector<Setter<E>> items;
    if (!ParseElements<E>(v, ctx, items)) return false;
    out = [items = std::move(items)](X& target, BuildContext& b) {
      for (std::size_t i = 0; i < n; ++i) items[i](target[i], b);
    };
  } else if constexpr (std::is_class_v<X>) {
    Applier apply;
    if (!ParseRecord(v, ctx, typeid(X), apply)) return false;
    out = [apply = std::move(apply)](X& target, BuildContext& b) { apply(&target, b); };
  } else {
    static_assert(kDependentFalse<X>, "this field type cannot be set from content");
  }
  return true;
}

}  // namespace platform
