#include "platform/io/json.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

#include "platform/io/files.h"

namespace platform {
namespace {

const Json* Find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  // ordered_json looks members up one by one anyway; comparing views avoids a key copy.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (it.key() == key) return &it.value();
  }
  return nullptr;
}

// A whole number in [lo, hi] from an integer or a whole-valued float member.
template <typename T>
bool ReadWhole(const Json* v, T& out) {
  if (v == nullptr) return false;
  constexpr auto lo = std::numeric_limits<T>::min();
  constexpr auto hi = std::numeric_limits<T>::max();
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<T>(u);
    return true;
  }
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    if (i < static_cast<std::int64_t>(lo) || i > static_cast<std::int64_t>(hi)) return false;
    out = static_cast<T>(i);
    return true;
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    // -2^(n-1) and 2^(n-1) are exact doubles; the upper bound is exclusive.
    const double lower = static_cast<double>(lo);
    const double upperExclusive = -lower;
    if (!std::isfinite(d) || d != std::trunc(d) || d < lower || d >= upperExclusive) return false;
    out = static_cast<T>(d);
    return true;
  }
  return false;
}

bool ReadNumber(const Json* v, double& out) {
  if (v == nullptr || !v->is_number()) return false;
  out = v->get<double>();
  return true;
}

bool ReadSingle(const Json* v, float& out) {
  double d = 0;
  if (!ReadNumber(v, d)) return false;
  // Values up to halfway past the largest float still round to it (its shortest text,
  // 3.4028235e38, is slightly above it); beyond that a float would be infinite.
  constexpr double kFloatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
  if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) return false;
  out = static_cast<float>(d);
  return true;
}

// Copies the named float components of a member object, all or nothing.
template <std::size_t N>
bool ReadComponents(const Json& obj, std::string_view key, const char* const (&names)[N],
                    float* const (&targets)[N]) {
  const Json* member = Find(obj, key);
  if (member == nullptr || !member->is_object()) return false;
  float values[N];
  bool present[N];
  for (std::size_t i = 0; i < N; ++i) {
    const Json* c = Find(*member, names[i]);
    present[i] = c != nullptr;
    values[i] = *targets[i];
    if (present[i] && !ReadSingle(c, values[i])) return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (present[i]) *targets[i] = values[i];
  }
  return true;
}

}  // namespace

namespace {

// The deepest nesting of arrays and objects in text, strings skipped; stops counting past limit.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

void SetError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

void Excerpt(const Json& value, std::size_t maxChars, int depth, std::string& out) {
  if (out.size() > maxChars) return;
  if (value.is_object() || value.is_array()) {
    const bool object = value.is_object();
    if (depth >= 3 && !value.empty()) {
      out += object ? "{...}" : "[...]";
      return;
    }
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (out.size() > maxChars) break;
      if (!first) out += ", ";
      first = false;
      if (object) {
        out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
      }
      Excerpt(it.value(), maxChars, depth + 1, out);
    }
    out += object ? '}' : ']';
    return;
  }
  out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    SetError(error, "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(limits.maxBytes) + " allowed");
    return std::nullopt;
  }
  if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    SetError(error, "arrays and objects are nested more than " + std::to_string(limits.maxDepth) +
                        " levels deep");
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    SetError(error, "the JSON text breaks at byte " + std::to_string(e.byte));
  } catch (const std::exception&) {
    SetError(error, "the JSON text cannot be read");
  }
  return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error,
                                 const JsonLimits& limits) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetError(error, "no regular file at " + path);
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limits.maxBytes) {
    SetError(error, path + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                        std::to_string(limits.maxBytes) + " allowed");
    return std::nullopt;
  }
  const std::optional<std::string> text = ReadAllText(path);
  if (!text) {
    SetError(error, path + " cannot be read");
    return std::nullopt;
  }
  std::string why;
  std::optional<Json> doc = ParseJson(*text, &why, limits);
  if (!doc) SetError(error, path + ": " + why);
  return doc;
}

std::string JsonExcerpt(const Json& value, std::size_t maxChars) {
  std::string out;
  Excerpt(value, maxChars, 0, out);
  if (out.size() > maxChars) {
    out.resize(maxChars);
    out += "...";
  }
  return out;
}

std::string DumpPretty(const Json& value) {
  return value.dump(4, ' ', false, Json::error_handler_t::replace);
}

bool ReadField(const Json& obj, std::string_view key, int& out) {
  return ReadWhole(Find(obj, key), out);
}

bool ReadField(const Json& obj, std::string_view key, std::int64_t& out) {
  return ReadWhole(Find(obj, key), out);
}

bool ReadField(const Json& obj, std::string_view key, bool& out) {
  const Json* v = Find(obj, key);
  if (v == nullptr || !v->is_boolean()) return false;
  out = v->get<bool>();
  return true;
}

bool ReadField(const Json& obj, std::string_view key, float& out) {
  return ReadSingle(Find(obj, key), out);
}

bool ReadField(const Json& obj, std::string_view key, double& out) {
  return ReadNumber(Find(obj, key), out);
}

bool ReadField(const Json& obj, std::string_view key, std::string& out) {
  const Json* v = Find(obj, key);
  if (v == nullptr || !v->is_string()) return false;
  out = v->get_ref<const std::string&>();
  return true;
}

bool ReadField(const Json& obj, std::string_view key, Vector2& out) {
  return ReadComponents(obj, key, {"x", "y"}, {&out.x, &out.y});
}

bool ReadField(const Json& obj, std::string_view key, Vector3& out) {
  return ReadComponents(obj, key, {"x", "y", "z"}, {&out.x, &out.y, &out.z});
}

bool ReadField(const Json& obj, std::string_view key, Quaternion& out) {
  return ReadComponents(obj, key, {"x", "y", "z", "w"}, {&out.x, &out.y, &out.z, &out.w});
}

bool ReadField(const Json& obj, std::string_view key, Color& out) {
  return ReadComponents(obj, key, {"r", "g", "b", "a"}, {&out.r, &out.g, &out.b, &out.a});
}

Json FloatToJson(float value) {
  if (!std::isfinite(value)) return Json(static_cast<double>(value));  // written as null
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = static_cast<double>(value);
  std::from_chars(text, written.ptr, shortest);
  // Reading the text as a double and narrowing can round twice; for the one float magnitude
  // where that lands elsewhere (7.038531e-26) keep the exact value instead.
  if (static_cast<float>(shortest) != value) shortest = static_cast<double>(value);
  return Json(shortest);
}

Json ToJson(const Vector2& v) {
  Json j = Json::object();
  j["x"] = FloatToJson(v.x);
  j["y"] = FloatToJson(v.y);
  return j;
}

Json ToJson(const Vector3& v) {
  Json j = Json::object();
  j["x"] = FloatToJson(v.x);
  j["y"] = FloatToJson(v.y);
  j["z"] = FloatToJson(v.z);
  return j;
}

Json ToJson(const Quaternion& q) {
  Json j = Json::object();
  j["x"] = FloatToJson(q.x);
  j["y"] = FloatToJson(q.y);
  j["z"] = FloatToJson(q.z);
  j["w"] = FloatToJson(q.w);
  return j;
}

Json ToJson(const Color& c) {
  Json j = Json::object();
  j["r"] = FloatToJson(c.r);
  j["g"] = FloatToJson(c.g);
  j["b"] = FloatToJson(c.b);
  j["a"] = FloatToJson(c.a);
  return j;
}

}  // namespace platform
