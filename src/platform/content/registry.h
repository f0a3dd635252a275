// ComponentRegistry and ClassBuilder: the component types, records and enums content files may
// use, each with the fields set by name and the methods events may call.
//
//   class Door : public platform::Component {
//    public:
//     static void Describe(platform::ClassBuilder<Door>& b) {
//       b.Field("openAngle", &Door::openAngle).Field("hinge", &Door::hinge).Method("Open",
//       &Door::Open);
//     }
//     ...
//   };
//   registry.Register<Door>("Door");
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/content/class_desc.h"
#include "platform/content/field_codec.h"
#include "platform/scene/component.h"

namespace platform {

class SceneObject;
class ComponentRegistry;
template <class T>
class ClassBuilder;

// A registered component type: its name, its description and how to make one.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::shared_ptr<const ClassDesc> desc;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  bool hasUpdate = false;
  // The component as the described class (null when it is not one).
  void* (*cast)(Component*) = nullptr;
};

namespace content_detail {

template <class T>
concept HasStaticDescribe = requires(ClassBuilder<T>& b) {
  T::Describe(b);
};
template <class T>
concept HasFreeDescribe = requires(ClassBuilder<T>& b) {
  Describe(b);
};
template <class T>
concept Describable = HasStaticDescribe<T> || HasFreeDescribe<T>;

// Calls T's own Describe (a static member, else a free function found next to T).
template <class T>
void DescribeWithOwn(ClassBuilder<T>& b) {
  if constexpr (HasStaticDescribe<T>) {
    T::Describe(b);
  } else if constexpr (HasFreeDescribe<T>) {
    Describe(b);
  }
}

template <class M>
struct MethodTraits;
#define CREW_METHOD_TRAITS(QUALIFIERS)                  \
  template <class C, class R, class... A>               \
  struct MethodTraits<R (C::*)(A...) QUALIFIERS> {      \
    using Class = C;                                    \
    static constexpr std::size_t kArity = sizeof...(A); \
    using Args = std::tuple<A...>;                      \
  };
CREW_METHOD_TRAITS()
CREW_METHOD_TRAITS(const)
CREW_METHOD_TRAITS(noexcept)
CREW_METHOD_TRAITS(const noexcept)
#undef CREW_METHOD_TRAITS

// The element type of a list field, or the type itself.
template <class X>
struct ElementOf {
  using type = X;
};
template <class E, class A>
struct ElementOf<std::vector<E, A>> {
  using type = typename ElementOf<E>::type;
};
template <class E, std::size_t N>
struct ElementOf<std::array<E, N>> {
  using type = typename ElementOf<E>::type;
};

// True for the types the field table treats as registered records.
template <class X>
constexpr bool IsRecordType() {
  return FieldCodec<X>::kRecord;
}

// A readable name of a C++ type ("game::StoreProduct").
std::string ReadableTypeName(std::type_index type);
// The same without namespaces ("StoreProduct"), for messages.
std::string ShortTypeName(std::type_index type);

}  // namespace content_detail

// The registry content files are checked against. Register every type before loading content;
// registering does not touch any engine.
class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;
  ~ComponentRegistry();

  // A component type described by T::Describe(ClassBuilder<T>&), or by a free
  // Describe(ClassBuilder<T>&) next to T, or with no fields when it has neither. Abstract
  // classes and classes without a public default constructor are registered too (so bases can
  // be named by references and included with Base<>), but content cannot add them to objects.
  template <class T>
  void Register(std::string typeName);
  // A component type described by describe(ClassBuilder<T>&) (for classes without a Describe).
  template <class T, class Fn>
  void Register(std::string typeName, Fn&& describe);

  // A plain record used as a field (mission entries, catalogue products).
  template <class R>
  void RegisterRecord(std::string name);
  template <class R, class Fn>
  void RegisterRecord(std::string name, Fn&& describe);

  // Names for an enum's values, so content may write "House" instead of 0.
  template <class E>
  void RegisterEnum(std::vector<std::pair<std::string, int>> values);
  template <class E>
  void RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> values);

  // A new component of a registered type (null for an unknown or abstract type).
  std::unique_ptr<Component> Create(const std::string& typeName) const;
  // Creates and adds a component the way content does (null for an unknown type).
  Component* AddTo(SceneObject& object, const std::string& typeName) const;

  const ComponentType* FindType(std::string_view typeName) const;
  const ComponentType* FindType(std::type_index type) const;
  std::shared_ptr<const ComponentType> SharedType(std::string_view typeName) const;
  const ClassDesc* FindRecord(std::type_index type) const;
  const EnumDesc* FindEnum(std::type_index type) const;
  // The description of a registered component or record class.
  const ClassDesc* FindClass(std::type_index type) const;
  // Registered component type names, sorted.
  std::vector<std::string> TypeNames() const;
  // True when a component of type typeName is a baseName (same type, or derived from it).
  bool IsA(std::string_view typeName, std::string_view baseName) const;
  // A default instance of the type, kept for type checks; never attached to an object.
  Component* Prototype(std::string_view typeName) const;

  // Registration mistakes found so far (a base that is not described, a name used twice).
  const std::vector<std::string>& Problems() const { return problems_; }
  void AddProblem(std::string problem) { problems_.push_back(std::move(problem)); }

 private:
  void AddType(std::shared_ptr<ComponentType> type);
  // "type" and "enabled" are keys of a component entry; fields cannot use them.
  void CheckFieldNames(const ComponentType& type);
  void AddRecord(std::type_index type, std::shared_ptr<ClassDesc> desc);

  std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> types_;
  std::map<std::type_index, std::shared_ptr<ComponentType>> typesByClass_;
  std::map<std::type_index, std::shared_ptr<ClassDesc>> records_;
  std::map<std::type_index, EnumDesc> enums_;
  mutable std::map<std::string, std::unique_ptr<Component>, std::less<>> prototypes_;
  std::vector<std::string> problems_;
};

// Describes one class: its fields (by member pointer), its bindable methods and its bases.
template <class T>
class ClassBuilder {
 public:
  ClassBuilder(ComponentRegistry& registry, ClassDesc& desc) : registry_(registry), desc_(desc) {}

  ComponentRegistry& Registry() const { return registry_; }
  const std::string& ClassName() const { return desc_.name; }

  // A field set directly: b.Field("speed", &Player::speed).
  template <class X, class C>
  ClassBuilder& Field(std::string name, X C::*member) {
    return AddField<X>(std::move(name), member, std::nullopt);
  }
  // A number field (or a vector field, number by number) refused outside range:
  // b.Field("rate", &Fountain::rate, {0, 1000}).
  template <class X, class C>
  requires content_detail::Rangeable<X> ClassBuilder& Field(std::string name, X C::*member,
                                                            ValueRange range) {
    return AddField<X>(std::move(name), member, range);
  }

  // A field set through a function: b.Property<Vector3>("size", [](Box& x, const Vector3& v) {
  // x.SetSize(v); }).
  template <class X, class Fn>
  ClassBuilder& Property(std::string name, Fn set) {
    return AddProperty<X>(std::move(name), std::move(set), std::nullopt);
  }
  template <class X, class Fn>
  requires content_detail::Rangeable<X> ClassBuilder& Property(std::string name, Fn set,
                                                               ValueRange range) {
    return AddProperty<X>(std::move(name), std::move(set), range);
  }
  // A field set through a setter method: b.Property("size", &Box::SetSize), optionally with a
  // range for a number: b.Property("radius", &Ball::SetRadius, {0, 100}).
  template <class M>
  requires std::is_member_function_pointer_v<M> ClassBuilder& Property(std::string name, M setter) {
    static_assert(content_detail::MethodTraits<M>::kArity == 1, "a setter takes one value");
    using X = SetterValue<M>;
    return Property<X>(std::move(name), [setter](T& self, const X& v) { (self.*setter)(v); });
  }
  template <class M>
  requires std::is_member_function_pointer_v<M> ClassBuilder& Property(std::string name, M setter,
                                                                       ValueRange range) {
    static_assert(content_detail::MethodTraits<M>::kArity == 1, "a setter takes one value");
    using X = SetterValue<M>;
    return Property<X>(
        std::move(name), [setter](T& self, const X& v) { (self.*setter)(v); }, range);
  }

  // A method events may call, with no argument or one int, float, string, bool or enum.
  template <class M>
  requires std::is_member_function_pointer_v<M> ClassBuilder& Method(std::string name, M fn) {
    using Traits = content_detail::MethodTraits<M>;
    static_assert(std::is_base_of_v<typename Traits::Class, T>,
                  "the method belongs to another class");
    static_assert(Traits::kArity <= 1, "bindable methods take at most one argument");
    MethodDesc m;
    m.name = std::move(name);
    if constexpr (Traits::kArity == 0) {
      m.arg = ArgKind::None;
      m.call = [fn](void* self, const CallArg&) { (static_cast<T*>(self)->*fn)(); };
    } else {
      using A = std::tuple_element_t<0, typename Traits::Args>;
      static_assert(!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                    "a bound argument is passed by value or const reference");
      m.arg = content_detail::ArgKindOf<A>();
      using D = std::remove_cvref_t<A>;
      if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool>) {
        // A narrower parameter (short, unsigned) takes only the ints it can hold.
        m.minInt = std::max<std::int64_t>(m.minInt, std::numeric_limits<D>::min());
        m.maxInt = std::min<std::int64_t>(
            m.maxInt, static_cast<std::int64_t>(std::min<std::uint64_t>(
                          std::numeric_limits<D>::max(), std::numeric_limits<int>::max())));
      }
      m.call = [fn](void* self, const CallArg& a) {
        (static_cast<T*>(self)->*fn)(content_detail::ArgFrom<A>(a));
      };
    }
    desc_.AddMethod(std::move(m));
    return *this;
  }

  // Includes the fields and methods of a base class P (registered, or with its own Describe).
  template <class P>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<P, T> && !std::is_same_v<P, T>, "P is not a base of T");
    const ClassDesc* base = registry_.FindClass(typeid(P));
    ClassDesc own;
    if (!base) {
      if constexpr (content_detail::Describable<P>) {
        own.name = desc_.name;
        ClassBuilder<P> b(registry_, own);
        content_detail::DescribeWithOwn<P>(b);
        base = &own;
      } else {
        registry_.AddProblem(desc_.name + ": its base class is neither registered nor described");
        return *this;
      }
    }
    for (const FieldDesc& f : base->fields) {
      FieldDesc g = f;
      g.parse = [parse = f.parse](const Json& v, ParseContext& ctx, Applier& out) {
        Applier inner;
        if (!parse(v, ctx, inner)) return false;
        out = [inner = std::move(inner)](void* self, BuildContext& b) {
          inner(static_cast<P*>(static_cast<T*>(self)), b);
        };
        return true;
      };
      desc_.AddField(std::move(g));
    }
    for (const MethodDesc& m : base->methods) {
      MethodDesc n = m;
      n.call = [call = m.call](void* self, const CallArg& a) {
        call(static_cast<P*>(static_cast<T*>(self)), a);
      };
      desc_.AddMethod(std::move(n));
    }
    return *this;
  }

 private:
  template <class M>
  using SetterValue =
      std::remove_cvref_t<std::tuple_element_t<0, typename content_detail::MethodTraits<M>::Args>>;

  template <class X, class C>
  ClassBuilder& AddField(std::string name, X C::*member, std::optional<ValueRange> range) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
    static_assert(!std::is_function_v<X>, "use Method for member functions");
    NoteRecord<X>();
    FieldDesc f;
    f.name = std::move(name);
    f.typeLabel = TypeLabel<X>();
    f.parse = [member, range](const Json& v, ParseContext& ctx, Applier& out) {
      Setter<X> set;
      if (!ParseValue<X>(v, ctx, set, range ? &*range : nullptr)) return false;
      out = [member, set = std::move(set)](void* self, BuildContext& b) {
        set(static_cast<T*>(self)->*member, b);
      };
      return true;
    };
    desc_.AddField(std::move(f));
    return *this;
  }

  template <class X, class Fn>
  ClassBuilder& AddProperty(std::string name, Fn set, std::optional<ValueRange> range) {
    NoteRecord<X>();
    FieldDesc f;
    f.name = std::move(name);
    f.typeLabel = TypeLabel<X>();
    f.parse = [set, range](const Json& v, ParseContext& ctx, Applier& out) {
      Setter<X> parsed;
      if (!ParseValue<X>(v, ctx, parsed, range ? &*range : nullptr)) return false;
      out = [set, parsed = std::move(parsed)](void* self, BuildContext& b) {
        X value{};
        parsed(value, b);
        set(*static_cast<T*>(self), value);
      };
      return true;
    };
    desc_.AddField(std::move(f));
    return *this;
  }

  // Records with their own Describe register themselves when a field first uses them.
  template <class X>
  void NoteRecord() {
    using E = typename content_detail::ElementOf<X>::type;
    if constexpr (content_detail::IsRecordType<E>() && content_detail::Describable<E>) {
      if (!registry_.FindRecord(typeid(E))) registry_.RegisterRecord<E>(TypeShortName<E>());
    }
  }
  template <class E>
  static std::string TypeShortName() {
    return content_detail::ShortTypeName(typeid(E));
  }

  ComponentRegistry& registry_;
  ClassDesc& desc_;
};

// --- templates ---------------------------------------------------------------------------------

template <class T>
void ComponentRegistry::Register(std::string typeName) {
  Register<T>(std::move(typeName),
              [](ClassBuilder<T>& b) { content_detail::DescribeWithOwn<T>(b); });
}

template <class T, class Fn>
void ComponentRegistry::Register(std::string typeName, Fn&& describe) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
  auto desc = std::make_shared<ClassDesc>();
  desc->name = typeName;
  ClassBuilder<T> b(*this, *desc);
  // Every component can be switched on and off by a bound call.
  b.Method("SetEnabled", &Component::SetEnabled);
  describe(b);
  auto type = std::make_shared<ComponentType>();
  type->name = std::move(typeName);
  type->type = typeid(T);
  type->desc = desc;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type->hasUpdate = DeclaresUpdate<T>();
  }
  type->cast = [](Component* c) -> void* { return c ? dynamic_cast<T*>(c) : nullptr; };
  CheckFieldNames(*type);
  AddType(std::move(type));
}

template <class R>
void ComponentRegistry::RegisterRecord(std::string name) {
  static_assert(content_detail::Describable<R>, "the record has no Describe; pass one");
  RegisterRecord<R>(std::move(name),
                    [](ClassBuilder<R>& b) { content_detail::DescribeWithOwn<R>(b); });
}

template <class R, class Fn>
void ComponentRegistry::RegisterRecord(std::string name, Fn&& describe) {
  static_assert(std::is_default_constructible_v<R>, "records need a default constructor");
  auto desc = std::make_shared<ClassDesc>();
  desc->name = std::move(name);
  // Stored first, so a record may hold a list of itself.
  AddRecord(typeid(R), desc);
  ClassBuilder<R> b(*this, *desc);
  describe(b);
}

template <class E>
void ComponentRegistry::RegisterEnum(std::vector<std::pair<std::string, int>> values) {
  RegisterEnum<E>(content_detail::ShortTypeName(typeid(E)), std::move(values));
}

template <class E>
void ComponentRegistry::RegisterEnum(std::string name,
                                     std::vector<std::pair<std::string, int>> values) {
  static_assert(std::is_enum_v<E>, "RegisterEnum takes an enum type");
  enums_[typeid(E)] = EnumDesc{std::move(name), std::move(values)};
}

}  // namespace platform
