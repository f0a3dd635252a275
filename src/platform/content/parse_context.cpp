/*
 * Holds what parsing and building content share: the current location and the messages written
 * from it, the references that values ask for, and the way from a slot back to a built object or
 * component. While parsing, a reference is only recorded, with its path, naming scope and place.
 * BuildContext answers from its own tables of slots, objects and components.
 */
#include "platform/content/parse_context.h"

#include "platform/content/registry.h"
#include "platform/scene/scene_object.h"

namespace platform {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Material:
      return "material";
    case AssetKind::AudioClip:
      return "audio clip";
    case AssetKind::Template:
      return "template";
  }
  // Reached only by a value outside the cases above.
  return "asset";
}

namespace {

// Paths and fields longer than this are shown by their end, the part that tells objects apart.
constexpr std::size_t kShownPart = 160;

// A part of 200 characters becomes "..." and its last 160, starting at offset 40; one of exactly
// 160 is kept whole.
void AppendTail(std::string& out, const std::string& part) {
  if (part.size() <= kShownPart) {
    out += part;
    return;
  }
  out += "...";
  out.append(part, part.size() - kShownPart, kShownPart);
}

}  // namespace

// Empty parts are left out with their separators. A full location reads "scenes/Main.json:
// World/Box: Body.mass: message", while a field without a component gives just "overrides: ".
std::string Location::Format(std::string_view message) const {
  std::string out = file.empty() ? std::string("content") : file;
  out += ": ";
  if (!object.empty()) {
    AppendTail(out, object);
    out += ": ";
  }
  if (!component.empty() || !field.empty()) {
    out += component;
    if (!component.empty() && !field.empty()) out += '.';
    AppendTail(out, field);
    out += ": ";
  }
  out += message;
  return out;
}

ParseContext::ParseContext(const ComponentRegistry& registry, const ContentCatalog& catalog)
    : registry_(registry), catalog_(catalog) {}

const ClassDesc* ParseContext::FindRecord(std::type_index type) const {
  return registry_.FindRecord(type);
}

const EnumDesc* ParseContext::FindEnum(std::type_index type) const {
  return registry_.FindEnum(type);
}

std::string ParseContext::ComponentLabel(std::type_index type, std::string_view fallback) const {
  if (const ComponentType* t = registry_.FindType(type)) return t->name;
  return std::string(fallback);
}

// Uses the location parsing has reached; ErrorAt and WarnAt take one from the caller and leave
// where_ alone.
void ParseContext::Error(std::string_view message) {
  errors_.push_back(where_.Format(message));
}

void ParseContext::ErrorAt(const Location& where, std::string_view message) {
  errors_.push_back(where.Format(message));
}

void ParseContext::WarnAt(const Location& where, std::string_view message) {
  warnings_.push_back(where.Format(message));
}

// Remembers the field's length before adding to it, so the destructor can cut the addition off
// again. Nested parts must therefore end in reverse order, as local variables do: "points", then
// "[2]", gives "points[2]", then "points" again.
ParseContext::FieldPart::FieldPart(ParseContext& ctx, std::string_view part)
    : ctx_(ctx), length_(ctx.where_.field.size()) {
  ctx_.where_.field += part;
}

ParseContext::FieldPart::FieldPart(ParseContext& ctx, std::size_t index)
    : ctx_(ctx), length_(ctx.where_.field.size()) {
  std::string& field = ctx_.where_.field;
  field += '[';
  field += std::to_string(index);
  field += ']';
}

ParseContext::FieldPart::~FieldPart() {
  ctx_.where_.field.resize(length_);
}

// The location and scope are copied because both may have changed by the time the request is
// looked at. The result is the request's index, 0 for the first, so it cannot be mistaken for the
// -1 of a null reference.
int ParseContext::RequestObject(std::string path) {
  RefRequest r;
  r.where = where_;
  r.scope = scope_;
  r.path = std::move(path);
  requests_.push_back(std::move(r));
  return static_cast<int>(requests_.size()) - 1;
}

int ParseContext::RequestComponent(std::string path, std::string typeName, ComponentWant want) {
  RefRequest r;
  r.where = where_;
  r.scope = scope_;
  r.path = std::move(path);
  r.wantsComponent = true;
  r.typeName = std::move(typeName);
  r.want = std::move(want);
  requests_.push_back(std::move(r));
  return static_cast<int>(requests_.size()) - 1;
}

// A slot leads to a node index, and that to the object. Null comes back for slot -1, for a slot
// without a node and for an index out of range.
SceneObject* BuildContext::ObjectAt(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
  const RefSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.node < 0 || static_cast<std::size_t>(s.node) >= objects_.size()) return nullptr;
  return objects_[static_cast<std::size_t>(s.node)];
}

Component* BuildContext::ComponentAt(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
  const RefSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.node < 0 || s.component < 0 || static_cast<std::size_t>(s.node) >= components_.size()) {
    return nullptr;
  }
  // The outer index is the node, the inner one the component's place in that node's list.
  const auto& list = components_[static_cast<std::size_t>(s.node)];
  if (static_cast<std::size_t>(s.component) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(s.component)];
}

namespace content_detail {

std::string Quoted(std::string_view text) {
  // Long enough for the object paths references name.
  constexpr std::size_t kShown = 120;
  return JsonExcerpt(Json(std::string(text)), kShown);
}

// "//" alone counts as a comment key, a single "/" does not.
bool IsComment(std::string_view key) {
  return key.size() >= 2 && key.substr(0, 2) == "//";
}

}  // namespace content_detail

}  // namespace platform
