#include "platform/io/json.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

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

void SetError(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

// "byte offset 12 (line 2, column 5)": where in text an offset lies, lines and columns from 1.
std::string Where(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return (offset == text.size() ? "the end of the text, byte offset " : "byte offset ") +
         std::to_string(offset) + " (line " + std::to_string(line) + ", column " +
         std::to_string(column) + ")";
}

// The parser's reason for a syntax fault without the bytes it stopped at: those are the
// document's own (a save or a settings file may hold anything) and stay out of messages.
std::string SyntaxReason(const Json::exception& fault) {
  if (fault.id == 406) return "a number is too large";
  std::string_view what = fault.what();
  const std::size_t start = what.find("syntax error");
  if (start == std::string_view::npos) return "the text is not JSON";
  what.remove_prefix(start);
  return std::string(what.substr(0, what.find("; last read")));
}

// Hands the text to nlohmann's lexer byte by byte and leaves the position it reached where the
// document builder can see it, so that limit faults can say where they happened.
class TextCursor {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TextCursor(const char* at, const char** reached) : at_(at), reached_(reached) {}
  reference operator*() const { return *at_; }
  TextCursor& operator++() {
    *reached_ = ++at_;
    return *this;
  }
  TextCursor operator++(int) {
    TextCursor before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TextCursor& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** reached_;
};

// Objects with more members than this find duplicate keys through a hash index; smaller ones
// (most of them: vectors, colours, records) compare the few keys they have.
constexpr std::size_t kScannedMembers = 16;

// An object's members as the vector the ordered map is made of (its own operator[] takes keys).
using Members = Json::object_t::Container;

// The members of one large object by key: an open-addressed table of member positions with
// their key hashes, probed linearly (the keys stay in the members themselves).
class MemberIndex {
 public:
  // The position of the member whose key equals the key at position candidate; candidate itself
  // (now indexed) when no earlier member has that key.
  std::size_t FindOrAdd(const Members& members, std::size_t candidate) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::string& key = members[candidate].first;
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (; slots_[i].position != 0; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.hash == hash && members[s.position - 1].first == key) return s.position - 1;
    }
    slots_[i] = Slot{hash, candidate + 1};
    ++used_;
    return candidate;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t position = 0;  // the member's position + 1; 0 marks a free slot
  };

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, 2 * old.size()), Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.position == 0) continue;
      std::size_t i = s.hash & mask;
      while (slots_[i].position != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// Builds the document from the parser's events in one loop (nlohmann's parser keeps its own
// stack, so nothing recurses): values go straight to the end of their array or object, an
// object's members in document order without the ordered map's linear lookup, and every limit
// is checked the moment it is reached. A key given twice keeps its first place and its last
// value, as nlohmann's own parser does.
class DocumentBuilder {
 public:
  DocumentBuilder(std::string_view text, const JsonLimits& limits, const char* const* reached)
      : text_(text),
        limits_(limits),
        deepest_(std::clamp(limits.maxDepth, 0, kJsonDepthCeiling)),
        reached_(reached) {}

  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool v) { return Add(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
  bool string(Json::string_t& v) { return Add(Json(std::move(v))); }
  bool binary(Json::binary_t&) { return Refuse("the text holds a binary value"); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& name);
  bool parse_error(std::size_t position, const std::string&, const Json::exception& fault) {
    // position counts the bytes read, the offending one included.
    error_ = "the JSON text breaks at " + Where(text_, position > 0 ? position - 1 : 0) + ": " +
             SyntaxReason(fault);
    return false;
  }

  Json TakeDocument() { return std::move(root_); }
  const std::string& Error() const { return error_; }

 private:
  // An open array or object and, for a large object, the index of its keys.
  struct OpenValue {
    Json* value;
    std::unique_ptr<MemberIndex> keys;
  };

  bool Refuse(const std::string& reason) {
    const std::size_t read = static_cast<std::size_t>(*reached_ - text_.data());
    error_ = reason + " at " + Where(text_, read > 0 ? read - 1 : 0);
    return false;
  }
  // Where the next value goes: the root, a new last element of the open array, or the member
  // key() just named.
  Json* Slot() {
    if (++nodes_ > limits_.maxNodes) {
      Refuse("the text holds more than " + std::to_string(limits_.maxNodes) + " values");
      return nullptr;
    }
    if (open_.empty()) return &root_;
    Json& top = *open_.back().value;
    if (top.is_object()) return member_;
    Json::array_t& items = top.get_ref<Json::array_t&>();
    if (items.size() >= limits_.maxMembers) {
      Refuse("an array holds more than " + std::to_string(limits_.maxMembers) + " elements");
      return nullptr;
    }
    return &items.emplace_back();
  }
  bool Add(Json&& value) {
    Json* slot = Slot();
    if (slot == nullptr) return false;
    *slot = std::move(value);
    return true;
  }
  bool Open(Json&& empty) {
    if (open_.size() >= static_cast<std::size_t>(deepest_)) {
      return Refuse("arrays and objects are nested more than " + std::to_string(deepest_) +
                    " levels deep");
    }
    Json* slot = Slot();
    if (slot == nullptr) return false;
    *slot = std::move(empty);
    // The open value stays put: its parent only grows again once it is closed.
    open_.push_back(OpenValue{slot, nullptr});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  std::string_view text_;
  const JsonLimits& limits_;
  int deepest_;
  const char* const* reached_;
  Json root_;
  std::vector<OpenValue> open_;
  Json* member_ = nullptr;
  std::size_t nodes_ = 0;
  std::string error_;
};

bool DocumentBuilder::key(Json::string_t& name) {
  OpenValue& top = open_.back();
  Members& members = top.value->get_ref<Json::object_t&>();
  const std::size_t added = members.size();
  // The vector's own append: the ordered map would look the key up member by member.
  members.emplace_back(std::move(name), nullptr);
  std::size_t found = added;
  if (!top.keys && added >= kScannedMembers) {
    top.keys = std::make_unique<MemberIndex>();
    for (std::size_t i = 0; i < added; ++i) top.keys->FindOrAdd(members, i);
  }
  if (top.keys) {
    found = top.keys->FindOrAdd(members, added);
  } else {
    for (std::size_t i = 0; i < added && found == added; ++i) {
      if (members[i].first == members[added].first) found = i;
    }
  }
  if (found == added && added >= limits_.maxMembers) {
    top.keys.reset();  // the index may hold the position about to go
    members.pop_back();
    return Refuse("an object holds more than " + std::to_string(limits_.maxMembers) + " members");
  }
  if (found != added) members.pop_back();
  member_ = &members[found].second;
  return true;
}

// The first room bytes of text, quoted and escaped; a cut string ends one byte past the room
// so that the caller's final cut shows it was shortened.
void AppendQuoted(std::string_view text, std::size_t room, std::string& out) {
  out += Json(std::string(text.substr(0, room + 1)))
             .dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Excerpt(const Json& value, std::size_t maxChars, int depth, std::string& out) {
  if (out.size() > maxChars) return;
  const std::size_t room = maxChars - out.size();
  if (value.is_string()) {
    AppendQuoted(value.get_ref<const std::string&>(), room, out);
    return;
  }
  if (!value.is_object() && !value.is_array()) {
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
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
      AppendQuoted(it.key(), maxChars - std::min(maxChars, out.size()), out);
      out += ": ";
    }
    Excerpt(it.value(), maxChars, depth + 1, out);
  }
  out += object ? '}' : ']';
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    SetError(error, "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                        std::to_string(limits.maxBytes) + " allowed");
    return std::nullopt;
  }
  const char* reached = text.data();
  DocumentBuilder builder(text, limits, &reached);
  try {
    const TextCursor first(text.data(), &reached);
    const TextCursor last(text.data() + text.size(), &reached);
    if (Json::sax_parse(first, last, &builder)) return builder.TakeDocument();
    SetError(error, builder.Error().empty() ? "the JSON text cannot be read" : builder.Error());
  } catch (const std::bad_alloc&) {
    SetError(error, "the JSON text needs more memory than there is");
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
    std::size_t cut = maxChars;
    // Never split a UTF-8 sequence: back up to the start of the character that would be cut.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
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
