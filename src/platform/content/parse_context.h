// ParseContext and BuildContext: what field parsers see while a content file is checked, and
// what the parsed values see while its objects are built.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/class_desc.h"
#include "platform/io/json.h"

namespace platform {

class Component;
class ComponentRegistry;
class Engine;
class SceneObject;

// The kinds of named things a field can refer to.
enum class AssetKind { Texture, Sprite, Material, AudioClip, Template };

// "texture", "sprite", "material", "audio clip" or "template".
const char* AssetKindName(AssetKind kind);

// What parsing may look up besides the registry: layers, tags, assets and templates. Looking
// things up never changes the engine.
class ContentCatalog {
 public:
  virtual ~ContentCatalog() = default;
  // The index of a layer name, or -1.
  virtual int LayerIndex(std::string_view name) const = 0;
  // True when objects may carry the tag (the build file may list the allowed tags).
  virtual bool IsTag(std::string_view tag) const = 0;
  // Empty when the named asset can be used, else the reason it cannot.
  virtual std::string CheckAsset(AssetKind kind, const std::string& name) const = 0;
  // The configuration value at a dotted key, or null.
  virtual const Json* Setting(std::string_view key) const {
    (void)key;
    return nullptr;
  }
};

// Where a message points.
struct Location {
  Location() = default;
  explicit(false) Location(std::string file, std::string object = {}, std::string component = {},
                           std::string field = {})
      : file(std::move(file)),
        object(std::move(object)),
        component(std::move(component)),
        field(std::move(field)) {}

  std::string file;       // relative to the content folder
  std::string object;     // object path in the scene or template
  std::string component;  // registered type name
  std::string field;      // field name with nested parts ("Missions[2].Tasks[0].total")
  // "file: object: Component.field: message", leaving out the parts that are not known; a very
  // long object path or field keeps its end.
  std::string Format(std::string_view message) const;
};

// The component a reference field accepts.
struct ComponentWant {
  std::string label;                        // for messages ("Camera")
  std::function<bool(Component&)> accepts;  // null: any component
};

// A reference waiting for the whole object tree to be known.
struct RefRequest {
  Location where;
  int scope = 0;
  std::string path;  // without the leading '@'
  bool wantsComponent = false;
  std::string typeName;  // the component type the file names (may be empty)
  ComponentWant want;
};

// The state of checking one content file: the current location, the errors so far and the
// references to resolve once every object is known.
class ParseContext {
 public:
  ParseContext(const ComponentRegistry& registry, const ContentCatalog& catalog);

  const ComponentRegistry& Registry() const { return registry_; }
  const ContentCatalog& Catalog() const { return catalog_; }
  const ClassDesc* FindRecord(std::type_index type) const;
  const EnumDesc* FindEnum(std::type_index type) const;
  // The registered name of a component class, or fallback when it is not registered.
  std::string ComponentLabel(std::type_index type, std::string_view fallback) const;

  // Reports a fault at the current location (or at where).
  void Error(std::string_view message);
  void ErrorAt(const Location& where, std::string_view message);
  const std::vector<std::string>& Errors() const { return errors_; }
  std::size_t ErrorCount() const { return errors_.size(); }
  // Notes something that loads but is likely a mistake (the file is not refused for it).
  void WarnAt(const Location& where, std::string_view message);
  const std::vector<std::string>& Warnings() const { return warnings_; }

  void SetLocation(Location where) { where_ = std::move(where); }
  const Location& Where() const { return where_; }
  // The naming scope references written now resolve in (the file's objects or a template's).
  void SetScope(int scope) { scope_ = scope; }
  int Scope() const { return scope_; }

  // Appends a nested part (".name", or "[2]" for an index) to the current field while it lives.
  class FieldPart {
   public:
    FieldPart(ParseContext& ctx, std::string_view part);
    FieldPart(ParseContext& ctx, std::size_t index);
    ~FieldPart();
    FieldPart(const FieldPart&) = delete;
    FieldPart& operator=(const FieldPart&) = delete;

   private:
    ParseContext& ctx_;
    std::size_t length_;
  };

  // Registers a reference at the current location; the slot resolves when the objects are built.
  int RequestObject(std::string path);
  int RequestComponent(std::string path, std::string typeName, ComponentWant want);
  const std::vector<RefRequest>& Requests() const { return requests_; }

 private:
  const ComponentRegistry& registry_;
  const ContentCatalog& catalog_;
  Location where_;
  int scope_ = 0;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
  std::vector<RefRequest> requests_;
};

// A resolved reference: an object (component -1) or one of its components, by plan index.
struct RefSlot {
  int node = -1;
  int component = -1;
};

// What appliers see while the objects of a checked file are built.
class BuildContext {
 public:
  BuildContext(Engine& engine, const std::vector<RefSlot>& slots,
               const std::vector<SceneObject*>& objects,
               const std::vector<std::vector<Component*>>& components)
      : engine_(engine), slots_(slots), objects_(objects), components_(components) {}

  Engine& GetEngine() const { return engine_; }
  // The object or component a reference slot resolved to (null for -1 or a failed slot).
  SceneObject* ObjectAt(int slot) const;
  Component* ComponentAt(int slot) const;

 private:
  Engine& engine_;
  const std::vector<RefSlot>& slots_;
  const std::vector<SceneObject*>& objects_;
  const std::vector<std::vector<Component*>>& components_;
};

// Assigns a parsed value to a field of type X once the objects exist.
template <class X>
using Setter = std::function<void(X& target, BuildContext& ctx)>;

namespace content_detail {
// A name, key or other text from a file, quoted and shortened for messages.
std::string Quoted(std::string_view text);
// Keys starting with "//" are comments in content files.
bool IsComment(std::string_view key);
}  // namespace content_detail

}  // namespace platform
