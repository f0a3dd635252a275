/*
 * Stores the registered component types, records and enums and answers lookups by name or C++
 * class. AddType enters a component type in two maps that share one ComponentType; records and
 * enums are keyed by class alone. IsA tests types by casting a default instance that Prototype
 * makes on first use. That cache is written from const methods without a lock, so they must not
 * run on two threads at once.
 */
#include "platform/content/registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/scene/scene_object.h"

namespace platform {

namespace content_detail {

std::string ReadableTypeName(std::type_index type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : type.name();
  // The demangler allocates its result with malloc, so it takes free, not delete; on failure name
  // is null and free does nothing.
  std::free(name);
  return out;
}

std::string ShortTypeName(std::type_index type) {
  std::string full = ReadableTypeName(type);
  // Template names stay whole, because the last "::" may lie inside the arguments:
  // "Box<game::Item>" would be cut to "Item>". A plain "game::Item" becomes "Item".
  if (full.find('<') != std::string::npos) return full;
  const std::size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace content_detail

ComponentRegistry::~ComponentRegistry() = default;

void ComponentRegistry::AddType(std::shared_ptr<ComponentType> type) {
  auto it = types_.find(type->name);
  if (it != types_.end() && it->second->type != type->type) {
    problems_.push_back("component type name '" + type->name +
                        "' is registered for two different classes; the last one is used");
  }
  // A cached prototype may be of the class registered earlier under this name; dropping it makes
  // the next Prototype call use the new create.
  prototypes_.erase(type->name);
  typesByClass_[type->type] = type;
  // Comes last because it empties type, which the line above still has to copy.
  types_[type->name] = std::move(type);
}

void ComponentRegistry::CheckFieldNames(const ComponentType& type) {
  for (const FieldDesc& f : type.desc->fields) {
    if (f.name == "type" || f.name == "enabled") {
      problems_.push_back(type.name + "." + f.name +
                          ": the name is a key of every component entry; give the field another");
    }
  }
}

void ComponentRegistry::AddRecord(std::type_index type, std::shared_ptr<ClassDesc> desc) {
  records_[type] = std::move(desc);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
  const ComponentType* t = FindType(typeName);
  if (!t || !t->create) return nullptr;
  return t->create();
}

Component* ComponentRegistry::AddTo(SceneObject& object, const std::string& typeName) const {
  const ComponentType* t = FindType(typeName);
  if (!t || !t->create) return nullptr;
  return &object.AddComponent(t->create(), t->name, t->hasUpdate);
}

const ComponentType* ComponentRegistry::FindType(std::string_view typeName) const {
  auto it = types_.find(typeName);
  return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindType(std::type_index type) const {
  auto it = typesByClass_.find(type);
  return it == typesByClass_.end() ? nullptr : it->second.get();
}

// Gives shared ownership, so a holder keeps its type and description alive even after another
// registration replaces the entry.
std::shared_ptr<const ComponentType> ComponentRegistry::SharedType(
    std::string_view typeName) const {
  auto it = types_.find(typeName);
  return it == types_.end() ? nullptr : it->second;
}

const ClassDesc* ComponentRegistry::FindRecord(std::type_index type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : it->second.get();
}

const EnumDesc* ComponentRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

const ClassDesc* ComponentRegistry::FindClass(std::type_index type) const {
  // A class registered both as a component and as a record yields its component description.
  if (const ComponentType* t = FindType(type)) return t->desc.get();
  return FindRecord(type);
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> out;
  out.reserve(types_.size());
  for (const auto& [name, t] : types_) out.push_back(name);
  return out;
}

Component* ComponentRegistry::Prototype(std::string_view typeName) const {
  auto it = prototypes_.find(typeName);
  if (it != prototypes_.end()) return it->second.get();
  const ComponentType* t = FindType(typeName);
  // A failure is not cached, so a type registered later is still found.
  if (!t || !t->create) return nullptr;
  auto made = t->create();
  Component* raw = made.get();
  prototypes_.emplace(std::string(typeName), std::move(made));
  return raw;
}

bool ComponentRegistry::IsA(std::string_view typeName, std::string_view baseName) const {
  // Compared by name first, since an abstract type has no prototype to cast but still counts as
  // itself.
  if (typeName == baseName) return FindType(typeName) != nullptr;
  const ComponentType* base = FindType(baseName);
  Component* proto = Prototype(typeName);
  // The base's cast is a dynamic_cast on the derived type's prototype: SpringDoor is a Door, but a
  // Door prototype casts to null as a SpringDoor.
  return base && proto && base->cast(proto) != nullptr;
}

}  // namespace platform
