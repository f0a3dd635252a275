// Descriptions of the classes content files can configure: their fields and bindable methods.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/persistent_calls.h"
#include "platform/io/json.h"

namespace platform {

class ParseContext;
class BuildContext;

// Applies a parsed field value to an object of the described class (self points at it).
using Applier = std::function<void(void* self, BuildContext& ctx)>;

// A field set by name: turns its JSON value into an applier, or reports why it cannot.
struct FieldDesc {
  std::string name;
  std::string typeLabel;  // for messages: "float", "Vector3", "list of Sprite", ...
  std::function<bool(const Json& value, ParseContext& ctx, Applier& out)> parse;
};

// A method content may bind to an event, with at most one argument.
struct MethodDesc {
  std::string name;
  ArgKind arg = ArgKind::None;
  // The values an int argument may take (narrower parameter types take fewer).
  std::int64_t minInt = std::numeric_limits<int>::min();
  std::int64_t maxInt = std::numeric_limits<int>::max();
  std::function<void(void* self, const CallArg& arg)> call;
};

// The fields and methods of one registered class (a component or a plain record).
struct ClassDesc {
  std::string name;
  std::vector<FieldDesc> fields;
  std::vector<MethodDesc> methods;

  const FieldDesc* FindField(std::string_view fieldName) const;
  const MethodDesc* FindMethod(std::string_view methodName) const;
  // Adds a field or method; one with the same name (a base class's) is replaced.
  void AddField(FieldDesc field);
  void AddMethod(MethodDesc method);
  // The field names joined by ", " (for "unknown field" messages).
  std::string FieldNames() const;
};

// The named values of a registered enum.
struct EnumDesc {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const int* Find(std::string_view valueName) const;
  bool HasValue(int value) const;
};

}  // namespace platform
