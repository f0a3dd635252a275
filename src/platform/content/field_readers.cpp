/*
 * Converts JSON values into the typed values that content fields hold. ReadFloat and ReadWhole
 * only answer yes or no, while ReadPath and the Parse functions also report to the ParseContext
 * what was expected and what was found. Names of settings, layers, assets and component types are
 * checked during parsing, and object references become slots to be filled later. The asset finders
 * belong to the build step and look names up in the engine. ParseRecord joins the parsers of
 * single fields into one applier that writes a whole record.
 */
#include "platform/content/field_readers.h"

#include <cmath>
#include <limits>

#include "platform/audio/audio_system.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/color_hex.h"

namespace platform::content_detail {
namespace {

// The array must have exactly n elements, and out needs room for n floats. A bad element leaves
// the earlier ones written, so callers read into a local array and build their result only on
// success.
bool ReadFloats(const Json& v, float* out, std::size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!ReadFloat(v[i], out[i])) return false;
  }
  return true;
}

std::string EnumNames(const EnumDesc& e) {
  std::string out;
  for (const auto& [n, v] : e.values) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace

// Takes integers as well as decimals. The range is tested before narrowing: 1e39 is a finite
// double but lies beyond the largest float, about 3.4e38, and is refused.
bool ReadFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadWhole(const Json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  // Must come before the integer test, which is also true for unsigned values. Read as signed,
  // 18446744073709551615 would turn into -1.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) return false;
    out = i;
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 2^63 is the first double past every int64 (hi itself may round up to it).
    constexpr double kPastInt64 = 9223372036854775808.0;
    // A whole number written as a decimal passes: 3.0 gives 3, while 3.5 differs from its
    // truncation and is refused. When hi is the largest int64, it becomes 2^63 as a double, so
    // 2^63 itself is not greater than hi and only the last test keeps it from the cast, where it
    // would be undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(lo) ||
        d > static_cast<double>(hi) || d >= kPastInt64) {
      return false;
    }
    out = static_cast<std::int64_t>(d);
    return true;
  }
  return false;
}

// Strips the '@': "@UI/Panel" gives "UI/Panel". Refused are "@", "@/UI", "@UI/" and "@UI//Panel".
// path may already be overwritten when a malformed path is refused, so use it only on success.
bool ReadPath(const std::string& text, ParseContext& ctx, std::string& path) {
  if (text.empty() || text.front() != '@') {
    ctx.Error("a reference is written \"@Path/To/Object\", got " + Quoted(text));
    return false;
  }
  path = text.substr(1);
  // The empty test comes first because front() and back() are undefined on an empty string.
  bool bad = path.empty() || path.front() == '/' || path.back() == '/' ||
             path.find("//") != std::string::npos;
  if (bad) {
    ctx.Error(Quoted(text) + " is not an object path");
    return false;
  }
  return true;
}

bool ParseBool(const Json& v, ParseContext& ctx, bool& out) {
  if (!v.is_boolean()) {
    ctx.Error("expected true or false, got " + JsonExcerpt(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool ParseInt(const Json& v, ParseContext& ctx, int& out) {
  std::int64_t i = 0;
  if (!ReadWhole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), i)) {
    ctx.Error("expected a whole number, got " + JsonExcerpt(v));
    return false;
  }
  out = static_cast<int>(i);
  return true;
}

bool ParseInt64(const Json& v, ParseContext& ctx, std::int64_t& out) {
  if (!ReadWhole(v, std::numeric_limits<std::int64_t>::min(),
                 std::numeric_limits<std::int64_t>::max(), out)) {
    ctx.Error("expected a whole number, got " + JsonExcerpt(v));
    return false;
  }
  return true;
}

bool ParseWholeIn(const Json& v, ParseContext& ctx, std::int64_t lo, std::int64_t hi,
                  std::int64_t& out) {
  if (!ReadWhole(v, lo, hi, out)) {
    ctx.Error("expected a whole number in " + std::to_string(lo) + ".." + std::to_string(hi) +
              ", got " + JsonExcerpt(v));
    return false;
  }
  return true;
}

bool ParseFloat(const Json& v, ParseContext& ctx, float& out) {
  if (!ReadFloat(v, out)) {
    ctx.Error("expected a number, got " + JsonExcerpt(v));
    return false;
  }
  return true;
}

// No narrowing takes place, so being finite is the only limit; 1e39 is accepted here though
// ParseFloat refuses it.
bool ParseDouble(const Json& v, ParseContext& ctx, double& out) {
  if (!v.is_number() || !std::isfinite(v.get<double>())) {
    ctx.Error("expected a number, got " + JsonExcerpt(v));
    return false;
  }
  out = v.get<double>();
  return true;
}

// Besides a plain string, takes {"setting": "key"} and puts the catalog's string for that key in
// its place. The lookup happens at parse time, so the field receives the text itself and keeps no
// link to the setting.
bool ParseString(const Json& v, ParseContext& ctx, std::string& out) {
  // contains() must precede v["setting"], since reading a missing key of a const object is
  // undefined. An object with further keys falls through to the "expected a string" error.
  if (v.is_object() && v.size() == 1 && v.contains("setting") && v["setting"].is_string()) {
    const std::string key = v["setting"].get<std::string>();
    const Json* value = ctx.Catalog().Setting(key);
    if (!value || !value->is_string()) {
      ctx.Error(value ? "setting " + Quoted(key) + " is not a string"
                      : "unknown setting " + Quoted(key));
      return false;
    }
    out = value->get<std::string>();
    return true;
  }
  if (!v.is_string()) {
    ctx.Error("expected a string, got " + JsonExcerpt(v));
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool ParseVector2(const Json& v, ParseContext& ctx, Vector2& out) {
  float f[2];
  if (!ReadFloats(v, f, 2)) {
    ctx.Error("expected [x, y], got " + JsonExcerpt(v));
    return false;
  }
  out = Vector2(f[0], f[1]);
  return true;
}

bool ParseVector3(const Json& v, ParseContext& ctx, Vector3& out) {
  float f[3];
  if (!ReadFloats(v, f, 3)) {
    ctx.Error("expected [x, y, z], got " + JsonExcerpt(v));
    return false;
  }
  out = Vector3(f[0], f[1], f[2]);
  return true;
}

bool ParseVector4(const Json& v, ParseContext& ctx, Vector4& out) {
  float f[4];
  if (!ReadFloats(v, f, 4)) {
    ctx.Error("expected [x, y, z, w], got " + JsonExcerpt(v));
    return false;
  }
  out = Vector4(f[0], f[1], f[2], f[3]);
  return true;
}

// Three numbers in an array are Euler angles in degrees. Quaternion components need the keyed
// form, so an array of four numbers is refused.
bool ParseQuaternion(const Json& v, ParseContext& ctx, Quaternion& out) {
  float f[4];
  if (ReadFloats(v, f, 3)) {
    out = EulerToQuaternion(Vector3(f[0], f[1], f[2]));
    return true;
  }
  if (v.is_object() && v.size() == 4 && v.contains("x") && v.contains("y") && v.contains("z") &&
      v.contains("w") && ReadFloat(v["x"], f[0]) && ReadFloat(v["y"], f[1]) &&
      ReadFloat(v["z"], f[2]) && ReadFloat(v["w"], f[3])) {
    // f is in x, y, z, w order, while the constructor is given w first.
    Quaternion q(f[3], f[0], f[1], f[2]);
    const float len = glm::length(q);
    // The result is normalised: w = 2 with the rest 0 has length 2 and becomes w = 1. A length
    // near zero has no direction to keep, and very large components can overflow the length to
    // infinity; both end in the error below.
    if (len > 1e-6f && std::isfinite(len)) {
      out = q / len;
      return true;
    }
  }
  ctx.Error("expected Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}, got " +
            JsonExcerpt(v));
  return false;
}

bool ParseColor(const Json& v, ParseContext& ctx, Color& out) {
  if (v.is_string()) {
    if (auto c = ParseHtmlColor(v.get<std::string>())) {
      out = *c;
      return true;
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha starts at 1, so [1, 0.5, 0] is opaque. Components are fractions, and a value like 255
    // is refused.
    float f[4] = {0, 0, 0, 1};
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
      ok = ok && ReadFloat(v[i], f[i]) && f[i] >= 0.0f && f[i] <= 1.0f;
    }
    if (ok) {
      out = Color{f[0], f[1], f[2], f[3]};
      return true;
    }
  }
  ctx.Error("expected [r, g, b, a] in 0..1 or \"#RRGGBBAA\", got " + JsonExcerpt(v));
  return false;
}

// Accepts a list of layer names, a single name, "Everything" or "Nothing", or the bits as a
// number. A list combines its layers: indices 0 and 3 give 1 | 8 = 9, and an empty list gives 0.
// out changes only on success.
bool ParseLayerMask(const Json& v, ParseContext& ctx, LayerMask& out) {
  auto layerBit = [&](const std::string& name, std::uint32_t& bits) {
    const int layer = ctx.Catalog().LayerIndex(name);
    // Keeps the shift below within 32 bits; shifting by a negative count or by 32 and more is
    // undefined.
    if (layer < 0 || layer >= 32) {
      ctx.Error("unknown layer " + Quoted(name));
      return false;
    }
    bits |= 1u << layer;
    return true;
  };
  if (v.is_array()) {
    std::uint32_t bits = 0;
    bool ok = true;
    for (const Json& item : v) {
      if (!item.is_string()) {
        ctx.Error("a layer mask lists layer names, got " + JsonExcerpt(item));
        ok = false;
      } else {
        // layerBit runs before ok is consulted, so each unknown name in the list is reported.
        ok = layerBit(item.get<std::string>(), bits) && ok;
      }
    }
    if (ok) out.bits = bits;
    return ok;
  }
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    // The two special words count only as a lone string; inside a list they are looked up as layer
    // names.
    if (s == "Everything") {
      out = LayerMask::Everything();
      return true;
    }
    if (s == "Nothing") {
      out = LayerMask::Nothing();
      return true;
    }
    std::uint32_t bits = 0;
    if (!layerBit(s, bits)) return false;
    out.bits = bits;
    return true;
  }
  // The bits as a number; -1 (every layer) and other negative int values are their 32 bits.
  std::int64_t bits = 0;
  if (ReadWhole(v, std::numeric_limits<std::int32_t>::min(), 0xFFFFFFFFll, bits)) {
    out.bits = static_cast<std::uint32_t>(bits);
    return true;
  }
  ctx.Error("expected a list of layer names, got " + JsonExcerpt(v));
  return false;
}

// With a registered description, the value may be one of its names or a number it lists, and lo
// and hi play no part. Without one, only a number is accepted, and lo and hi are its limits.
bool ParseEnumValue(const Json& v, ParseContext& ctx, std::type_index type, std::int64_t lo,
                    std::int64_t hi, int& out) {
  const EnumDesc* e = ctx.FindEnum(type);
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (!e) {
      ctx.Error("this enum takes a number, got " + Quoted(s));
      return false;
    }
    if (const int* value = e->Find(s)) {
      out = *value;
      return true;
    }
    ctx.Error(Quoted(s) + " is not a " + e->name + " (" + EnumNames(*e) + ")");
    return false;
  }
  std::int64_t i = 0;
  // With a description the range widens to all of int, so that an unlisted number such as 99
  // reaches the HasValue test and gets its more exact message.
  if (!ReadWhole(v, e ? std::numeric_limits<int>::min() : lo,
                 e ? std::numeric_limits<int>::max() : hi, i)) {
    std::string expected = "a number in " + std::to_string(lo) + ".." + std::to_string(hi);
    if (e) expected = e->name + " (" + EnumNames(*e) + ")";
    ctx.Error("expected " + expected + ", got " + JsonExcerpt(v));
    return false;
  }
  if (e && !e->HasValue(static_cast<int>(i))) {
    ctx.Error(std::to_string(i) + " is not a " + e->name + " (" + EnumNames(*e) + ")");
    return false;
  }
  out = static_cast<int>(i);
  return true;
}

// null is valid and gives slot -1, meaning no reference. Otherwise "@Path" and {"ref": "@Path"}
// mean the same, and the slot comes from the object request.
bool ParseObjectRef(const Json& v, ParseContext& ctx, int& slot) {
  if (v.is_null()) {
    slot = -1;
    return true;
  }
  const Json* text = &v;
  if (v.is_object() && v.size() == 1 && v.contains("ref")) text = &v["ref"];
  if (!text->is_string()) {
    ctx.Error("expected an object reference \"@Path/To/Object\", got " + JsonExcerpt(v));
    return false;
  }
  std::string path;
  if (!ReadPath(text->get<std::string>(), ctx, path)) return false;
  slot = ctx.RequestObject(std::move(path));
  return true;
}

// The component type may be left out, in which case an empty type name goes into the request
// together with want. null gives slot -1.
bool ParseComponentRef(const Json& v, ParseContext& ctx, ComponentWant want, int& slot) {
  if (v.is_null()) {
    slot = -1;
    return true;
  }
  std::string text;
  std::string typeName;
  bool ok = true;
  if (v.is_string()) {
    text = v.get<std::string>();
    // "@Path/To/Object:Type"
    const std::size_t colon = text.rfind(':');
    // Only a colon after the last '/' separates a type. "@UI/Panel:Button" splits into "@UI/Panel"
    // and "Button", whereas in "@UI:2/Panel" the colon belongs to the path. The object form never
    // splits, so it can name an object whose last part contains a colon.
    if (colon != std::string::npos && text.find('/', colon) == std::string::npos) {
      typeName = text.substr(colon + 1);
      text.resize(colon);
      // A trailing colon with nothing after it is an error and not a missing type.
      if (typeName.empty()) ok = false;
    }
  } else if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
    text = v["ref"].get<std::string>();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "ref") continue;
      if (it.key() == "type" && it.value().is_string()) {
        typeName = it.value().get<std::string>();
      } else {
        // Keys other than "ref" and a string "type" are refused, comment keys included.
        ok = false;
      }
    }
  } else {
    ok = false;
  }
  if (!ok) {
    ctx.Error(
        "expected a component reference \"@Path/To/Object:Type\" or {\"ref\": \"@Path\", "
        "\"type\": \"Type\"}, got " +
        JsonExcerpt(v));
    return false;
  }
  std::string path;
  if (!ReadPath(text, ctx, path)) return false;
  // Looked up while parsing, so a misspelt type is reported at its own field and no slot is
  // requested for it.
  if (!typeName.empty() && !ctx.Registry().FindType(typeName)) {
    ctx.Error("unknown component type " + Quoted(typeName));
    return false;
  }
  slot = ctx.RequestComponent(std::move(path), std::move(typeName), std::move(want));
  return true;
}

// null means no asset and clears the name, whereas an empty string is an error.
bool ParseAssetName(const Json& v, ParseContext& ctx, AssetKind kind, std::string& name) {
  if (v.is_null()) {
    name.clear();
    return true;
  }
  if (!v.is_string() || v.get<std::string>().empty()) {
    ctx.Error(std::string("expected the name of a ") + AssetKindName(kind) + ", got " +
              JsonExcerpt(v));
    return false;
  }
  name = v.get<std::string>();
  // The catalog answers with the reason for refusing the name; an empty answer means it is
  // accepted. name is already set by then, so a caller must check the result.
  const std::string why = ctx.Catalog().CheckAsset(kind, name);
  if (!why.empty()) {
    ctx.Error(why);
    return false;
  }
  return true;
}

const Sprite* FindSpriteAsset(BuildContext& ctx, const std::string& name) {
  return ctx.GetEngine().Assets().FindSprite(name);
}

const Texture* FindTextureAsset(BuildContext& ctx, const std::string& name) {
  return ctx.GetEngine().Assets().FindTexture(name);
}

Material* FindMaterialAsset(BuildContext& ctx, const std::string& name) {
  return ctx.GetEngine().Assets().FindMaterial(name);
}

// Clips come from the audio system and templates from their own store, unlike the other kinds,
// which come from the engine's assets.
const AudioClip* FindClipAsset(BuildContext& ctx, const std::string& name) {
  return ctx.GetEngine().Audio().FindClip(name);
}

const Template* FindTemplateAsset(BuildContext& ctx, const std::string& name) {
  return ctx.GetEngine().Templates().Find(name);
}

// Parses each written field by its description and bundles the results. Fields that are not
// written get no applier and keep the object's present value, so {} is valid and changes nothing.
bool ParseRecord(const Json& v, ParseContext& ctx, std::type_index type, Applier& out) {
  const ClassDesc* desc = ctx.FindRecord(type);
  if (!desc) {
    ctx.Error("the record type " + ReadableTypeName(type) + " is not registered");
    return false;
  }
  if (!v.is_object()) {
    ctx.Error("expected a " + desc->name + " record {\"field\": value, ...}, got " +
              JsonExcerpt(v));
    return false;
  }
  std::vector<Applier> appliers;
  bool ok = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (IsComment(it.key())) continue;
    ParseContext::FieldPart part(ctx, "." + it.key());
    const FieldDesc* f = desc->FindField(it.key());
    if (!f) {
      ctx.Error("unknown field of " + desc->name + " (fields: " + desc->FieldNames() + ")");
      ok = false;
      // Carries on after a bad field so that the others are checked too; the record still fails as
      // a whole and out is left alone.
      continue;
    }
    Applier a;
    if (f->parse(it.value(), ctx, a)) {
      appliers.push_back(std::move(a));
    } else {
      ok = false;
    }
  }
  if (!ok) return false;
  // Runs the appliers in the order the fields were visited. self has no type to check against, so
  // it must point to an object of the record type that was parsed.
  out = [appliers = std::move(appliers)](void* self, BuildContext& b) {
    for (const Applier& a : appliers) a(self, b);
  };
  return true;
}

}  // namespace platform::content_detail
