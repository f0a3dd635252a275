/*
 * Looks up fields, methods and enum values by name, front to back in plain vectors, and lets a
 * later registration replace an earlier one of the same name.
 */
#include "platform/content/class_desc.h"

#include <algorithm>

namespace platform {

// The pointer leads into the vector, so a later AddField can leave it dangling.
const FieldDesc* ClassDesc::FindField(std::string_view fieldName) const {
  for (const FieldDesc& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const MethodDesc* ClassDesc::FindMethod(std::string_view methodName) const {
  for (const MethodDesc& m : methods) {
    if (m.name == methodName) return &m;
  }
  return nullptr;
}

void ClassDesc::AddField(FieldDesc field) {
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldDesc& f) { return f.name == field.name; });
  // Replacing in place keeps the order FieldNames lists: a, b with a new a stays a, b.
  if (it != fields.end()) {
    *it = std::move(field);
  } else {
    fields.push_back(std::move(field));
  }
}

void ClassDesc::AddMethod(MethodDesc method) {
  auto it = std::find_if(methods.begin(), methods.end(),
                         [&](const MethodDesc& m) { return m.name == method.name; });
  if (it != methods.end()) {
    *it = std::move(method);
  } else {
    methods.push_back(std::move(method));
  }
}

std::string ClassDesc::FieldNames() const {
  std::string out;
  for (const FieldDesc& f : fields) {
    if (!out.empty()) out += ", ";
    out += f.name;
  }
  return out;
}

// Returns a pointer so that a value of 0 differs from an unknown name, which gives null.
const int* EnumDesc::Find(std::string_view valueName) const {
  for (const auto& [n, v] : values) {
    if (n == valueName) return &v;
  }
  return nullptr;
}

bool EnumDesc::HasValue(int value) const {
  return std::any_of(values.begin(), values.end(),
                     [&](const auto& p) { return p.second == value; });
}

}  // namespace platform
