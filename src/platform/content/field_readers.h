// The readers behind the field table (field_codec.h): each turns one written form into its value
// or reports the fault at the current location and returns false.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/content/class_desc.h"
#include "platform/content/parse_context.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace platform {

struct Sprite;
struct Texture;
struct Material;
struct AudioClip;
struct Template;

namespace content_detail {

// Quiet readers that only answer: a finite number that fits a float; a whole number within
// [lo, hi] (whole-valued floats like 3.0 count).
bool ReadFloat(const Json& v, float& out);
bool ReadWhole(const Json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out);
// A path written "@A/B/C": the part after '@'; reports a malformed one.
bool ReadPath(const std::string& text, ParseContext& ctx, std::string& path);

// Scalar and maths values.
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
// An enum by registered name or number; an enum that is not registered takes any number in
// [lo, hi] (the range of its underlying type).
bool ParseEnumValue(const Json& v, ParseContext& ctx, std::type_index type, std::int64_t lo,
                    std::int64_t hi, int& out);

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

// The component a reference field of type T accepts.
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
}  // namespace platform
