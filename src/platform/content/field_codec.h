// How each C++ field type is written in content files, and how its JSON value becomes a setter
// that assigns it when the objects are built: one table, FieldCodec<X>, with one entry per field
// type, gives the written form's label, whether the type is a registered record, and the
// reader. Everything that needs to know a field type (parsing, labels, record registration)
// asks the table.
//
// Written forms: bool, integers (any integer type, range-checked), float/double and strings as
// JSON; Vector2/3/4 as [x, y, ...]; Quaternion as Euler degrees [x, y, z] or {"x", "y", "z", "w"};
// Color as [r, g, b(, a)] in 0..1 or "#RRGGBBAA"; LayerMask as a list of layer names, one name,
// "Everything", "Nothing" or the bits (-1: every layer); enums as the number or a registered name;
// SceneObject* / Ref<SceneObject> as "@Root/Child"; a component (T* or Ref<T>) as
// "@Root/Child:Type", {"ref": "@Root/Child", "type": "Type"} or "@Root/Child" (the first
// component there that is a T); Sprite, Texture, Material, AudioClip and Template by name;
// std::vector and std::array as JSON lists; registered records as JSON objects (fields left out
// keep their values); events and calls as field_events.h says. null clears a reference.
//
// A number field (or each number of a vector field) may carry a ValueRange; a value outside it
// is refused when the file is checked, so values the game later turns into counts or sizes
// cannot overflow.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/field_events.h"
#include "platform/content/field_readers.h"
#include "platform/content/parse_context.h"
#include "platform/math.h"
#include "platform/scene/layers.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {

// The closed range a number field must lie in.
struct ValueRange {
  double lo = 0;
  double hi = 0;
};

namespace content_detail {

template <class X>
Setter<X> Assign(X value) {
  return [value = std::move(value)](X& target, BuildContext&) { target = value; };
}

// A label as a template argument ("bool", "Vector3").
template <std::size_t N>
struct FixedLabel {
  constexpr FixedLabel(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  char chars[N] = {};
};

// An entry whose value is read while the file is checked and copied in when the objects are
// built; Read reports its own faults.
template <class X, FixedLabel L, bool (*Read)(const Json&, ParseContext&, X&)>
struct PlainCodec {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = true;
  static std::string Label() { return L.chars; }
  static bool Decode(const Json& v, ParseContext& ctx, X& out) { return Read(v, ctx, out); }
};

// An entry for a named asset, looked up when the objects are built (null stays null).
template <class X, FixedLabel L, AssetKind K, auto Find>
struct AssetCodec {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return L.chars; }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<X>& out) {
    std::string name;
    if (!ParseAssetName(v, ctx, K, name)) return false;
    out = [name](X& t, BuildContext& b) { t = name.empty() ? nullptr : Find(b, name); };
    return true;
  }
};

// --- the table ---------------------------------------------------------------------------------

// The last entry: any other class is a registered record (a JSON object of its fields).
template <class X>
struct FieldCodec {
  static_assert(std::is_class_v<X>, "this field type cannot be set from content");
  static constexpr bool kRecord = true;
  static constexpr bool kPlain = false;
  static std::string Label() { return "record"; }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<X>& out) {
    Applier apply;
    if (!ParseRecord(v, ctx, typeid(X), apply)) return false;
    out = [apply = std::move(apply)](X& target, BuildContext& b) { apply(&target, b); };
    return true;
  }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool, "bool", ParseBool> {};
template <>
struct FieldCodec<int> : PlainCodec<int, "int", ParseInt> {};
template <>
struct FieldCodec<std::int64_t> : PlainCodec<std::int64_t, "int", ParseInt64> {};
template <>
struct FieldCodec<float> : PlainCodec<float, "float", ParseFloat> {};
template <>
struct FieldCodec<double> : PlainCodec<double, "float", ParseDouble> {};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string, "string", ParseString> {};
template <>
struct FieldCodec<Vector2> : PlainCodec<Vector2, "Vector2", ParseVector2> {};
template <>
struct FieldCodec<Vector3> : PlainCodec<Vector3, "Vector3", ParseVector3> {};
template <>
struct FieldCodec<Vector4> : PlainCodec<Vector4, "Vector4", ParseVector4> {};
template <>
struct FieldCodec<Quaternion> : PlainCodec<Quaternion, "Quaternion", ParseQuaternion> {};
template <>
struct FieldCodec<Color> : PlainCodec<Color, "Color", ParseColor> {};
template <>
struct FieldCodec<LayerMask> : PlainCodec<LayerMask, "LayerMask", ParseLayerMask> {};

// Other integer types: a whole number within the type's range.
template <class X>
requires std::is_integral_v<X>
struct FieldCodec<X> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = true;
  static std::string Label() { return "int"; }
  static bool Decode(const Json& v, ParseContext& ctx, X& out) {
    constexpr std::int64_t lo = static_cast<std::int64_t>(std::numeric_limits<X>::min());
    constexpr std::int64_t hi =
        std::numeric_limits<X>::max() >
                static_cast<std::make_unsigned_t<X>>(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : static_cast<std::int64_t>(std::numeric_limits<X>::max());
    std::int64_t i = 0;
    if (!ParseWholeIn(v, ctx, lo, hi, i)) return false;
    out = static_cast<X>(i);
    return true;
  }
};

template <class X>
requires std::is_enum_v<X>
struct FieldCodec<X> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = true;
  static std::string Label() { return "enum"; }
  static bool Decode(const Json& v, ParseContext& ctx, X& out) {
    using U = std::underlying_type_t<X>;
    // Limited to int, the type bound calls carry, whatever the underlying type.
    constexpr std::int64_t lo =
        std::max<std::int64_t>(std::numeric_limits<U>::min(), std::numeric_limits<int>::min());
    constexpr std::int64_t hi = std::min<std::int64_t>(
        static_cast<std::int64_t>(std::min<std::uint64_t>(
            std::numeric_limits<U>::max(), std::numeric_limits<std::int64_t>::max())),
        std::numeric_limits<int>::max());
    int i = 0;
    if (!ParseEnumValue(v, ctx, typeid(X), lo, hi, i)) return false;
    out = static_cast<X>(i);
    return true;
  }
};

// An object reference.
template <class X>
requires std::is_same_v<X, SceneObject*> || std::is_same_v<X, Ref<SceneObject>>
struct FieldCodec<X> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return "object"; }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<X>& out) {
    int slot = -1;
    if (!ParseObjectRef(v, ctx, slot)) return false;
    out = [slot](X& target, BuildContext& b) { target = b.ObjectAt(slot); };
    return true;
  }
};

// A component reference, as a pointer or a Ref; T is the component class it accepts.
template <class X, class T>
struct ComponentCodec {
  static_assert(std::is_base_of_v<Component, T>, "Ref fields point at objects or components");
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return "component"; }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<X>& out) {
    int slot = -1;
    if (!ParseComponentRef(v, ctx, WantOf<T>(ctx), slot)) return false;
    out = [slot](X& target, BuildContext& b) { target = dynamic_cast<T*>(b.ComponentAt(slot)); };
    return true;
  }
};
template <class T>
requires std::is_base_of_v<Component, std::remove_cv_t<T>>
struct FieldCodec<T*> : ComponentCodec<T*, std::remove_cv_t<T>> {
};
template <class T>
requires(!std::is_same_v<T, SceneObject>) struct FieldCodec<Ref<T>> : ComponentCodec<Ref<T>, T> {
};

template <>
struct FieldCodec<const Sprite*>
    : AssetCodec<const Sprite*, "Sprite", AssetKind::Sprite, FindSpriteAsset> {};
template <>
struct FieldCodec<const Texture*>
    : AssetCodec<const Texture*, "Texture", AssetKind::Texture, FindTextureAsset> {};
template <>
struct FieldCodec<Material*>
    : AssetCodec<Material*, "Material", AssetKind::Material, FindMaterialAsset> {};
template <>
struct FieldCodec<const Material*>
    : AssetCodec<const Material*, "Material", AssetKind::Material, FindMaterialAsset> {};
template <>
struct FieldCodec<const AudioClip*>
    : AssetCodec<const AudioClip*, "AudioClip", AssetKind::AudioClip, FindClipAsset> {};
template <>
struct FieldCodec<const Template*>
    : AssetCodec<const Template*, "Template", AssetKind::Template, FindTemplateAsset> {};

// Events, action lists and single calls: see field_events.h.

template <class E, class A>
struct FieldCodec<std::vector<E, A>> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return "list of " + FieldCodec<E>::Label(); }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<std::vector<E, A>>& out);
};

template <class E, std::size_t N>
struct FieldCodec<std::array<E, N>> {
  static constexpr bool kRecord = false;
  static constexpr bool kPlain = false;
  static std::string Label() { return "list of " + FieldCodec<E>::Label(); }
  static bool Parse(const Json& v, ParseContext& ctx, Setter<std::array<E, N>>& out);
};

// --- ranges ------------------------------------------------------------------------------------

// Types a ValueRange applies to: numbers, and vectors number by number.
template <class X>
concept Rangeable =
    (std::is_arithmetic_v<X> && !std::is_same_v<X, bool>) || std::is_same_v<X, Vector2> ||
    std::is_same_v<X, Vector3> || std::is_same_v<X, Vector4>;

// The numbers of a decoded value, as doubles.
template <Rangeable X>
void NumbersOf(const X& value, double* out, std::size_t& count) {
  if constexpr (std::is_arithmetic_v<X>) {
    out[0] = static_cast<double>(value);
    count = 1;
  } else {
    count = static_cast<std::size_t>(X::length());
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<double>(value[static_cast<typename X::length_type>(i)]);
    }
  }
}

// Reports a value outside range (v as written) and returns false.
bool CheckRange(const Json& v, const double* numbers, std::size_t count, const ValueRange& range,
                ParseContext& ctx);

}  // namespace content_detail

// A short name of the written form, for messages and listings.
template <class X>
std::string TypeLabel() {
  return content_detail::FieldCodec<X>::Label();
}

// Parses the JSON value of a field of type X. On success out assigns it at build time; on
// failure the faults are reported to ctx. With a range, a number outside it is a fault.
template <class X>
bool ParseValue(const Json& v, ParseContext& ctx, Setter<X>& out,
                const ValueRange* range = nullptr) {
  using Entry = content_detail::FieldCodec<X>;
  if constexpr (Entry::kPlain) {
    X value{};
    if (!Entry::Decode(v, ctx, value)) return false;
    if constexpr (content_detail::Rangeable<X>) {
      if (range) {
        double numbers[4];
        std::size_t count = 0;
        content_detail::NumbersOf(value, numbers, count);
        if (!content_detail::CheckRange(v, numbers, count, *range, ctx)) return false;
      }
    }
    out = content_detail::Assign<X>(std::move(value));
    return true;
  } else {
    return Entry::Parse(v, ctx, out);
  }
}

// Parses every element of a JSON list (reporting each fault under "[i]"); false when any failed.
template <class E>
bool ParseElements(const Json& v, ParseContext& ctx, std::vector<Setter<E>>& items) {
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ParseContext::FieldPart part(ctx, i);
    Setter<E> s;
    if (ParseValue<E>(v[i], ctx, s)) {
      items.push_back(std::move(s));
    } else {
      ok = false;
    }
  }
  return ok;
}

namespace content_detail {

template <class E, class A>
bool FieldCodec<std::vector<E, A>>::Parse(const Json& v, ParseContext& ctx,
                                          Setter<std::vector<E, A>>& out) {
  using X = std::vector<E, A>;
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
  return true;
}

template <class E, std::size_t N>
bool FieldCodec<std::array<E, N>>::Parse(const Json& v, ParseContext& ctx,
                                         Setter<std::array<E, N>>& out) {
  if (!v.is_array() || v.size() != N) {
    ctx.Error("expected a list of " + std::to_string(N));
    return false;
  }
  std::vector<Setter<E>> items;
  if (!ParseElements<E>(v, ctx, items)) return false;
  out = [items = std::move(items)](std::array<E, N>& target, BuildContext& b) {
    for (std::size_t i = 0; i < N; ++i) items[i](target[i], b);
  };
  return true;
}

}  // namespace content_detail
}  // namespace platform
