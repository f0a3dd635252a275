// JSON for the game's records: parsing that never throws, a deterministic pretty writer, and
// typed readers that only overwrite what the document really holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace platform {

// A JSON value whose object members keep the order they were added (the declared field order).
using Json = nlohmann::ordered_json;

// The deepest nesting any parse accepts, whatever its limits ask for: copying, comparing,
// writing and excerpting a value recurse once per level, and this many levels fit any stack.
inline constexpr int kJsonDepthCeiling = 1000;

// Bounds every document the game reads (save file, scenes, templates, settings, scripts), so
// that no input can exhaust the stack, the memory or the time of a start.
struct JsonLimits {
  std::size_t maxBytes = std::size_t{64} << 20;  // text longer than this is refused unread
  int maxDepth = 128;  // arrays and objects nested deeper are refused (at most kJsonDepthCeiling)
  std::size_t maxNodes = std::size_t{1} << 22;    // values of all kinds, containers included
  std::size_t maxMembers = std::size_t{1} << 20;  // elements of one array, keys of one object
};

// Parses text within limits, in time linear in its length; on failure returns nothing and, when
// error is given, says why and at which byte offset, line and column (never what the text holds).
// A key given twice in one object keeps its first place and takes its last value.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                              const JsonLimits& limits = {});
// Reads and parses a regular file within limits: its size is checked before it is read. On
// failure error names the cause (missing, too large, unreadable, where the text broke).
std::optional<Json> ReadJsonFile(const std::string& path, std::string* error = nullptr,
                                 const JsonLimits& limits = {});

// A short one-line text of value for messages: at most about maxChars characters, nested
// values shortened with "...", never recursing without bound.
std::string JsonExcerpt(const Json& value, std::size_t maxChars = 60);

// Pretty text with a 4-space indent and members in insertion order; the same value always gives
// the same bytes. Invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpPretty(const Json& value);

// The typed readers: when obj is an object holding key with a usable value, out is overwritten
// and true returned; otherwise out keeps its value and false is returned. They never throw.
// Integers refuse numbers that are not whole or do not fit; float refuses values beyond its
// range; bool and string accept only their own JSON types.
bool ReadField(const Json& obj, std::string_view key, int& out);
bool ReadField(const Json& obj, std::string_view key, std::int64_t& out);
bool ReadField(const Json& obj, std::string_view key, bool& out);
bool ReadField(const Json& obj, std::string_view key, float& out);
bool ReadField(const Json& obj, std::string_view key, double& out);
bool ReadField(const Json& obj, std::string_view key, std::string& out);
// Vectors ({x, y[, z]}), rotations ({x, y, z, w}) and colours ({r, g, b, a}): the components
// present are copied, absent ones keep their values; if any present component is not a usable
// number, nothing is changed and false is returned.
bool ReadField(const Json& obj, std::string_view key, Vector2& out);
bool ReadField(const Json& obj, std::string_view key, Vector3& out);
bool ReadField(const Json& obj, std::string_view key, Quaternion& out);
bool ReadField(const Json& obj, std::string_view key, Color& out);

// A float as the JSON number with its shortest text (0.1f is written 0.1, not
// 0.10000000149011612); reading it back as a float gives the same float.
Json FloatToJson(float value);
Json ToJson(const Vector2& v);
Json ToJson(const Vector3& v);
Json ToJson(const Quaternion& q);
Json ToJson(const Color& c);

}  // namespace platform
