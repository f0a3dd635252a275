#include "platform/content/scene_loader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/app/settings.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content_files.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/files.h"

namespace platform {
namespace {

using content_detail::BuildInfo;

using content_detail::IsComment;
using content_detail::Show;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

// --- what a file says, before it is checked ----------------------------------------------------

// A value as written, with the file and naming scope it was written in.
struct Src {
  const Json* value = nullptr;
  std::string file;
  int scope = 0;
  explicit operator bool() const { return value != nullptr; }
};

struct CompSpec {
  std::string type;
  std::string file;
  Src enabled;
  std::vector<std::pair<std::string, Src>> fields;  // file order; a merge replaces by name
};

struct NodeSpec {
  std::string name;
  std::string file;
  Src tag, layer, active, position, rotation, scale;
  std::vector<CompSpec> comps;
  std::vector<std::unique_ptr<NodeSpec>> children;
  NodeSpec* parent = nullptr;
  int index = -1;  // position in the plan (pre-order)
};

// Where "@A/B" starts: the file's root objects (root null) or a template instance's root.
struct ScopeInfo {
  NodeSpec* root = nullptr;
  std::string rootName;
  std::string templateName;
};

// --- what gets built ---------------------------------------------------------------------------

struct PlanComp {
  std::shared_ptr<const ComponentType> type;
  bool enabled = true;
  std::vector<Applier> fields;
};

struct PlanNode {
  int parent = -1;
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  std::vector<PlanComp> comps;
};

}  // namespace

// A checked file, ready to build any number of times.
struct ContentPlan {
  std::vector<PlanNode> nodes;
  std::vector<RefSlot> slots;
};

namespace {

// Builds a checked file: objects, then components, then every field (references included), so
// fields see the whole tree. With intoRoot the first node is built into that object (a template
// instance the engine created).
void BuildPlan(const ContentPlan& plan, Engine& engine, SceneObject* intoRoot) {
  std::vector<SceneObject*> objects(plan.nodes.size(), nullptr);
  std::vector<std::vector<Component*>> comps(plan.nodes.size());
  for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
    const PlanNode& n = plan.nodes[i];
    SceneObject* parent = n.parent >= 0 ? objects[static_cast<std::size_t>(n.parent)] : nullptr;
    SceneObject* o = (i == 0 && intoRoot) ? intoRoot : &engine.CreateObject(n.name, parent);
    objects[i] = o;
    o->SetName(n.name);
    o->SetTag(n.tag);
    o->SetLayer(n.layer);
    o->SetLocalPosition(n.position);
    o->SetLocalRotation(n.rotation);
    o->SetLocalScale(n.scale);
    if (!n.active) o->SetActive(false);
    for (const PlanComp& pc : n.comps) {
      if (!pc.type || !pc.type->create) {
        comps[i].push_back(nullptr);
        continue;
      }
      Component& c = o->AddComponent(pc.type->create(), pc.type->name, pc.type->hasUpdate);
      if (!pc.enabled) c.SetEnabled(false);
      comps[i].push_back(&c);
    }
  }
  BuildContext ctx(engine, plan.slots, objects, comps);
  for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
    const PlanNode& n = plan.nodes[i];
    for (std::size_t j = 0; j < n.comps.size(); ++j) {
      Component* c = comps[i][j];
      if (!c) continue;
      void* self = n.comps[j].type->cast(c);
      if (!self) continue;
      for (const Applier& a : n.comps[j].fields) a(self, ctx);
    }
  }
}

// What checking may look up: the build file's layers, tags and assets, then the engine's own.
class Catalog final : public ContentCatalog {
 public:
  Catalog(Engine& engine, const BuildInfo& info, std::string dir,
          const std::set<std::string>& brokenTemplates)
      : engine_(engine), info_(info), dir_(std::move(dir)), broken_(brokenTemplates) {}

  int LayerIndex(std::string_view name) const override {
    if (name.empty()) return -1;
    for (const auto& [index, n] : info_.layers) {
      if (n == name) return index;
    }
    const int layer = engine_.GetLayers().NameToLayer(name);
    for (const auto& [index, n] : info_.layers) {
      if (index == layer) return -1;  // the build file renames that slot
    }
    return layer;
  }

  bool IsTag(std::string_view tag) const override {
    if (!info_.hasTags || tag == "Untagged") return true;
    return std::find(info_.tags.begin(), info_.tags.end(), tag) != info_.tags.end();
  }

  std::string CheckAsset(AssetKind kind, const std::string& name) const override {
    bool known = false;
    switch (kind) {
      case AssetKind::Texture:
        known = info_.HasTexture(name) || engine_.Assets().FindTexture(name);
        break;
      case AssetKind::Sprite:
        known = info_.HasSprite(name) || engine_.Assets().FindSprite(name);
        break;
      case AssetKind::Material:
        known = info_.HasMaterial(name) || engine_.Assets().FindMaterial(name);
        break;
      case AssetKind::AudioClip:
        known = info_.HasClip(name) || engine_.Audio().FindClip(name);
        break;
      case AssetKind::Template: {
        if (!content_detail::IsSafeRelativePath(name)) {
          return "template names stay inside the content folder, got \"" + name + "\"";
        }
        if (broken_.count(name)) return "template \"" + name + "\" has faults of its own";
        known = FileExists(dir_ + "/templates/" + name + ".json") ||
                engine_.Templates().Find(name) != nullptr;
        break;
      }
    }
    if (known) return {};
    return std::string("unknown ") + AssetKindName(kind) + " \"" + name + "\"";
  }

  const Json* Setting(std::string_view key) const override {
    // The data folder's settings (merged into the engine at load) win over the content's own.
    if (const Json* v = engine_.GetSettings().Find(key)) return v;
    return Settings::FindIn(info_.settings, key);
  }

 private:
  Engine& engine_;
  const BuildInfo& info_;
  std::string dir_;
  const std::set<std::string>& broken_;
};

// Checks one file (a scene or a template) and turns it into a plan.
class Compiler {
 public:
  Compiler(const std::string& dir, const ComponentRegistry& registry, const ContentCatalog& catalog)
      : dir_(dir), registry_(registry), ctx_(registry, catalog) {}

  std::shared_ptr<ContentPlan> CompileScene(const std::string& name) {
    const std::string file = "scenes/" + name + ".json";
    if (!content_detail::IsSafeRelativePath(name)) {
      Err({file}, "scene names stay inside the content folder");
      return nullptr;
    }
    const Json* doc = LoadDoc(file, "cannot read the scene file");
    if (!doc) return nullptr;
    scopes_.push_back(ScopeInfo{});
    if (!doc->is_object()) {
      Err({file}, "a scene file is {\"objects\": [...]}");
      return nullptr;
    }
    const Json* objects = nullptr;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
      if (it.key() == "objects") {
        objects = &it.value();
      } else if (!IsComment(it.key())) {
        Err({file}, "unknown key \"" + it.key() + "\" (a scene file is {\"objects\": [...]})");
      }
    }
    if (!objects || !objects->is_array()) {
      Err({file}, "a scene file is {\"objects\": [...]}");
      return nullptr;
    }
    for (const Json& o : *objects) {
      if (auto node = Expand(o, file, 0, nullptr)) roots_.push_back(std::move(node));
    }
    return Finish();
  }

  std::shared_ptr<ContentPlan> CompileTemplate(const std::string& name) {
    std::string file;
    const Json* root = TemplateRoot(name, Location{"templates/" + name + ".json"}, file);
    if (!root) return nullptr;
    scopes_.push_back(ScopeInfo{});
    templateStack_.push_back(name);
    if (auto node = Expand(*root, file, 0, nullptr)) roots_.push_back(std::move(node));
    templateStack_.pop_back();
    return Finish();
  }

  const std::vector<std::string>& Errors() const { return ctx_.Errors(); }

 private:
  void Err(const Location& where, std::string_view message) { ctx_.ErrorAt(where, message); }

  std::shared_ptr<ContentPlan> Finish() {
    auto plan = std::make_shared<ContentPlan>();
    for (auto& root : roots_) Check(*root, *plan, -1);
    Resolve(*plan);
    if (ctx_.ErrorCount() > 0) return nullptr;
    return plan;
  }

  // The parsed document of a file (cached); null when missing (reported with missing) or
  // malformed (reported here).
  const Json* LoadDoc(const std::string& file, std::string_view missing,
                      const Location* where = nullptr) {
    if (auto it = docs_.find(file); it != docs_.end()) return it->second.get();
    if (badDocs_.count(file)) return nullptr;
    const std::string path = dir_ + "/" + file;
    std::optional<std::string> text;
    if (FileExists(path) && IsInsideFolder(dir_, path)) text = ReadAllText(path);
    if (!text) {
      badDocs_.insert(file);
      Err(where ? *where : Location{file}, missing);
      return nullptr;
    }
    std::string why;
    std::optional<Json> doc = ParseJson(*text, &why);
    if (!doc) {
      badDocs_.insert(file);
      Err(Location{file}, "malformed JSON: " + why);
      return nullptr;
    }
    auto owned = std::make_unique<Json>(std::move(*doc));
    const Json* raw = owned.get();
    docs_.emplace(file, std::move(owned));
    return raw;
  }

  // The root object of a template file.
  const Json* TemplateRoot(const std::string& name, const Location& where, std::string& file) {
    if (!content_detail::IsSafeRelativePath(name)) {
      Err(where, "template names stay inside the content folder, got \"" + name + "\"");
      return nullptr;
    }
    file = "templates/" + name + ".json";
    const Json* doc = LoadDoc(file, "unknown template \"" + name + "\"", &where);
    if (!doc) return nullptr;
    if (doc->is_object() && doc->contains("objects")) {
      const Json& list = (*doc)["objects"];
      if (!list.is_array() || list.size() != 1) {
        if (!badDocs_.count(file + "#root")) Err({file}, "a template holds one root object");
        badDocs_.insert(file + "#root");
        return nullptr;
      }
      return &list[0];
    }
    return doc;
  }

  static std::string PathOf(const NodeSpec* node) {
    std::string out;
    for (const NodeSpec* n = node; n; n = n->parent) {
      out = out.empty() ? n->name : n->name + "/" + out;
    }
    return out;
  }

  static NodeSpec* FindBelow(NodeSpec& from, std::string_view path) {
    NodeSpec* at = &from;
    while (!path.empty()) {
      const std::size_t slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      NodeSpec* next = nullptr;
      for (auto& c : at->children) {
        if (c->name == part) {
          next = c.get();
          break;
        }
      }
      if (!next) return nullptr;
      at = next;
      if (slash == std::string_view::npos) break;
      path.remove_prefix(slash + 1);
    }
    return at == &from ? nullptr : at;
  }

  // --- expanding objects and templates into one tree --------------------------------------------

  enum class Mode { Plain, Instance, Patch };

  std::unique_ptr<NodeSpec> Expand(const Json& obj, const std::string& file, int scope,
                                   NodeSpec* parent) {
    if (!obj.is_object()) {
      Err({file, PathOf(parent)}, "an object is written {\"name\": ..., ...}, got " + Show(obj));
      return nullptr;
    }
    auto t = obj.find("template");
    if (t == obj.end()) {
      auto node = std::make_unique<NodeSpec>();
      node->file = file;
      node->parent = parent;
      ApplyKeys(*node, obj, file, scope, Mode::Plain);
      if (node->name.empty()) {
        Err({file, PathOf(parent)}, "an object needs a \"name\"");
        node->name = "?";
      }
      return node;
    }

    std::string label = PathOf(parent);
    if (auto n = obj.find("name"); n != obj.end() && n->is_string()) {
      label = label.empty() ? n->get<std::string>() : label + "/" + n->get<std::string>();
    }
    if (!t->is_string()) {
      Err({file, label, "", "template"}, "expected a template name, got " + Show(*t));
      return nullptr;
    }
    const std::string name = t->get<std::string>();
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
      std::string chain;
      for (const std::string& s : templateStack_) chain += s + " -> ";
      Err({file, label, "", "template"}, "template cycle: " + chain + name);
      return nullptr;
    }
    std::string templateFile;
    const Json* root = TemplateRoot(name, Location{file, label, "", "template"}, templateFile);
    if (!root) return nullptr;
    const int templateScope = static_cast<int>(scopes_.size());
    scopes_.push_back(ScopeInfo{});
    templateStack_.push_back(name);
    std::unique_ptr<NodeSpec> node = Expand(*root, templateFile, templateScope, parent);
    templateStack_.pop_back();
    if (!node) return nullptr;
    scopes_[static_cast<std::size_t>(templateScope)] = ScopeInfo{node.get(), node->name, name};

    ApplyKeys(*node, obj, file, scope, Mode::Instance);
    if (auto o = obj.find("overrides"); o != obj.end()) {
      if (!o->is_object()) {
        Err({file, PathOf(node.get()), "", "overrides"},
            "expected {\"Child/Path\": {...}, ...}, got " + Show(*o));
      } else {
        for (auto it = o->begin(); it != o->end(); ++it) {
          if (IsComment(it.key())) continue;
          NodeSpec* target = FindBelow(*node, it.key());
          if (!target) {
            Err({file, PathOf(node.get()), "", "overrides"},
                "template \"" + name + "\" has no object \"" + it.key() + "\"");
            continue;
          }
          if (!it.value().is_object()) {
            Err({file, PathOf(target), "", "overrides"},
                "an override is written like an object, got " + Show(it.value()));
            continue;
          }
          ApplyKeys(*target, it.value(), file, scope, Mode::Patch);
        }
      }
    }
    return node;
  }

  void ApplyKeys(NodeSpec& node, const Json& obj, const std::string& file, int scope, Mode mode) {
    if (auto n = obj.find("name"); n != obj.end()) {
      if (!n->is_string() || n->get<std::string>().empty() ||
          n->get<std::string>().find('/') != std::string::npos) {
        Err({file, PathOf(&node), "", "name"}, "expected a name without '/', got " + Show(*n));
      } else {
        node.name = n->get<std::string>();
      }
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      const Src src{&v, file, scope};
      if (IsComment(key) || key == "name") continue;
      if (key == "tag") {
        node.tag = src;
      } else if (key == "layer") {
        node.layer = src;
      } else if (key == "active") {
        node.active = src;
      } else if (key == "position") {
        node.position = src;
      } else if (key == "rotation") {
        node.rotation = src;
      } else if (key == "scale") {
        node.scale = src;
      } else if (key == "components") {
        AddComponents(node, v, file, scope, mode != Mode::Plain);
      } else if (key == "children") {
        if (!v.is_array()) {
          Err({file, PathOf(&node), "", "children"}, "expected a list of objects, got " + Show(v));
          continue;
        }
        for (const Json& c : v) {
          if (auto child = Expand(c, file, scope, &node)) node.children.push_back(std::move(child));
        }
      } else if ((key == "template" || key == "overrides") && mode == Mode::Instance) {
        continue;
      } else if (key == "template" || key == "overrides") {
        Err({file, PathOf(&node), "", key},
            mode == Mode::Patch ? "an override cannot instantiate a template"
                                : "\"overrides\" belong to an object with a \"template\"");
      } else {
        Err({file, PathOf(&node), "", key},
            "unknown object key (name, tag, layer, active, position, rotation, scale, "
            "components, children, template, overrides)");
      }
    }
  }

  void AddComponents(NodeSpec& node, const Json& list, const std::string& file, int scope,
                     bool merge) {
    if (!list.is_array()) {
      Err({file, PathOf(&node), "", "components"},
          "expected a list of components, got " + Show(list));
      return;
    }
    for (const Json& entry : list) {
      auto type = entry.is_object() ? entry.find("type") : entry.end();
      if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        Err({file, PathOf(&node), "", "components"},
            "a component is written {\"type\": \"Name\", ...fields}, got " + Show(entry));
        continue;
      }
      const std::string typeName = type->get<std::string>();
      CompSpec* target = nullptr;
      if (merge) {
        for (CompSpec& c : node.comps) {
          if (c.type == typeName) {
            target = &c;
            break;
          }
        }
      }
      if (!target) {
        node.comps.push_back(CompSpec{typeName, file, {}, {}});
        target = &node.comps.back();
      }
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || IsComment(key)) continue;
        const Src src{&it.value(), file, scope};
        if (key == "enabled") {
          target->enabled = src;
          continue;
        }
        auto same = std::find_if(target->fields.begin(), target->fields.end(),
                                 [&](const auto& f) { return f.first == key; });
        if (same != target->fields.end()) {
          same->second = src;
        } else {
          target->fields.emplace_back(key, src);
        }
      }
    }
  }

  // --- checking values --------------------------------------------------------------------------

  void At(const Src& src, const std::string& path, const std::string& component,
          const std::string& field) {
    ctx_.SetLocation(Location{src.file, path, component, field});
    ctx_.SetScope(src.scope);
  }

  void Check(NodeSpec& node, ContentPlan& plan, int parent) {
    node.index = static_cast<int>(plan.nodes.size());
    order_.push_back(&node);
    const std::string path = PathOf(&node);
    PlanNode pn;
    pn.parent = parent;
    pn.name = node.name;
    if (node.tag) {
      At(node.tag, path, "", "tag");
      std::string tag;
      if (content_detail::ParseString(*node.tag.value, ctx_, tag)) {
        if (!ctx_.Catalog().IsTag(tag)) {
          ctx_.Error("unknown tag \"" + tag + "\"");
        } else {
          pn.tag = tag;
        }
      }
    }
    if (node.layer) {
      At(node.layer, path, "", "layer");
      std::string layer;
      if (content_detail::ParseString(*node.layer.value, ctx_, layer)) {
        const int index = ctx_.Catalog().LayerIndex(layer);
        if (index < 0) {
          ctx_.Error("unknown layer \"" + layer + "\"");
        } else {
          pn.layer = index;
        }
      }
    }
    if (node.active) {
      At(node.active, path, "", "active");
      content_detail::ParseBool(*node.active.value, ctx_, pn.active);
    }
    if (node.position) {
      At(node.position, path, "", "position");
      content_detail::ParseVector3(*node.position.value, ctx_, pn.position);
    }
    if (node.rotation) {
      At(node.rotation, path, "", "rotation");
      content_detail::ParseQuaternion(*node.rotation.value, ctx_, pn.rotation);
    }
    if (node.scale) {
      At(node.scale, path, "", "scale");
      content_detail::ParseVector3(*node.scale.value, ctx_, pn.scale);
    }
    for (const CompSpec& cs : node.comps) {
      PlanComp pc;
      pc.type = registry_.SharedType(cs.type);
      if (!pc.type) {
        Err({cs.file, path, cs.type}, "unknown component type");
        pn.comps.push_back(std::move(pc));
        continue;
      }
      if (!pc.type->create) {
        Err({cs.file, path, cs.type}, "this type cannot be added to an object (a base class)");
      }
      if (cs.enabled) {
        At(cs.enabled, path, cs.type, "enabled");
        content_detail::ParseBool(*cs.enabled.value, ctx_, pc.enabled);
      }
      // Fields apply in the order the class describes them, whatever the file's order, so
      // setters that depend on each other (a range before its value) always see the same order.
      std::vector<std::pair<std::size_t, Applier>> ordered;
      const auto& described = pc.type->desc->fields;
      for (const auto& [fieldName, src] : cs.fields) {
        At(src, path, cs.type, fieldName);
        const FieldDesc* f = pc.type->desc->FindField(fieldName);
        if (!f) {
          const std::string known = pc.type->desc->FieldNames();
          ctx_.Error("unknown field (fields: " + (known.empty() ? "none" : known) + ")");
          continue;
        }
        Applier a;
        if (f->parse(*src.value, ctx_, a)) {
          ordered.emplace_back(static_cast<std::size_t>(f - described.data()), std::move(a));
        }
      }
      std::stable_sort(ordered.begin(), ordered.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      for (auto& [index, a] : ordered) pc.fields.push_back(std::move(a));
      pn.comps.push_back(std::move(pc));
    }
    plan.nodes.push_back(std::move(pn));
    for (auto& child : node.children) Check(*child, plan, node.index);
  }

  // --- references
  // ---------------------------------------------------------------------------------

  // The first child of node with the name (children indexed on first use).
  NodeSpec* ChildNamed(const NodeSpec* node, std::string_view name) {
    auto [it, fresh] = childIndex_.try_emplace(node);
    if (fresh) {
      const auto& list = node ? node->children : roots_;
      for (const auto& c : list) it->second.try_emplace(c->name, c.get());
    }
    auto hit = it->second.find(name);
    return hit == it->second.end() ? nullptr : hit->second;
  }

  NodeSpec* FindPath(int scope, const std::string& path, std::string& why) {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const ScopeInfo& s = scopes_[static_cast<std::size_t>(scope)];
    NodeSpec* root = nullptr;
    if (!s.root) {
      root = ChildNamed(nullptr, first);
      if (!root) {
        why = "no object \"" + first + "\" at the top of the file";
        return nullptr;
      }
    } else {
      if (first != s.rootName) {
        why = "references in template \"" + s.templateName + "\" start at its root \"" +
              s.rootName + "\"";
        return nullptr;
      }
      root = s.root;
    }
    if (slash == std::string::npos) return root;
    NodeSpec* at = root;
    std::string_view rest = std::string_view(path).substr(slash + 1);
    while (!rest.empty()) {
      const std::size_t next = rest.find('/');
      const std::string_view part = rest.substr(0, next);
      NodeSpec* child = ChildNamed(at, part);
      if (!child) {
        why = "\"" + PathOf(at) + "\" has no child \"" + std::string(part) + "\"";
        return nullptr;
      }
      at = child;
      if (next == std::string_view::npos) break;
      rest.remove_prefix(next + 1);
    }
    return at;
  }

  void Resolve(ContentPlan& plan) {
    const std::vector<RefRequest>& requests = ctx_.Requests();
    plan.slots.assign(requests.size(), RefSlot{});
    for (std::size_t i = 0; i < requests.size(); ++i) {
      const RefRequest& r = requests[i];
      const std::string shown = "\"@" + r.path + "\"";
      std::string why;
      NodeSpec* target = FindPath(r.scope, r.path, why);
      if (!target) {
        Err(r.where, "reference " + shown + " does not resolve: " + why);
        continue;
      }
      RefSlot slot{target->index, -1};
      if (r.wantsComponent) {
        const auto& comps = target->comps;
        int chosen = -1;
        if (!r.typeName.empty()) {
          for (std::size_t j = 0; j < comps.size() && chosen < 0; ++j) {
            if (comps[j].type == r.typeName) chosen = static_cast<int>(j);
          }
          for (std::size_t j = 0; j < comps.size() && chosen < 0; ++j) {
            if (registry_.IsA(comps[j].type, r.typeName)) chosen = static_cast<int>(j);
          }
          if (chosen < 0) {
            Err(r.where, "reference " + shown + ": the object has no " + r.typeName + " component");
            continue;
          }
          Component* proto = registry_.Prototype(comps[static_cast<std::size_t>(chosen)].type);
          if (r.want.accepts && (!proto || !r.want.accepts(*proto))) {
            Err(r.where, "reference " + shown + ": a " + r.typeName + " is not a " + r.want.label);
            continue;
          }
        } else {
          for (std::size_t j = 0; j < comps.size() && chosen < 0; ++j) {
            Component* proto = registry_.Prototype(comps[j].type);
            if (proto && (!r.want.accepts || r.want.accepts(*proto))) chosen = static_cast<int>(j);
          }
          if (chosen < 0) {
            Err(r.where,
                "reference " + shown + ": the object has no " + r.want.label + " component");
            continue;
          }
        }
        slot.component = chosen;
      }
      plan.slots[i] = slot;
    }
  }

  std::string dir_;
  const ComponentRegistry& registry_;
  ParseContext ctx_;
  std::map<std::string, std::unique_ptr<Json>> docs_;
  std::set<std::string> badDocs_;
  std::vector<std::string> templateStack_;
  std::vector<ScopeInfo> scopes_;
  std::vector<std::unique_ptr<NodeSpec>> roots_;
  std::vector<NodeSpec*> order_;
  // Child names of the objects references walked through (null: the file's root objects).
  std::unordered_map<const NodeSpec*, std::unordered_map<std::string_view, NodeSpec*>> childIndex_;
};

}  // namespace

// --- the loader ----------------------------------------------------------------------------------

struct ContentLoader::Impl {
  Impl(Engine& e, ComponentRegistry& r, std::string d) : engine(e), registry(r), dir(std::move(d)) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  }

  Engine& engine;
  ComponentRegistry& registry;
  std::string dir;
  BuildInfo build;
  bool loaded = false;
  std::set<std::string> brokenTemplates;
  std::vector<std::string> templateErrors;

  // Compiles every template against info; broken ones (and those naming them) are left out.
  std::map<std::string, std::shared_ptr<ContentPlan>> CompileTemplates(
      const BuildInfo& info, std::set<std::string>& broken,
      std::vector<std::string>& errors) const {
    std::map<std::string, std::shared_ptr<ContentPlan>> plans;
    std::map<std::string, std::vector<std::string>> faults;
    const std::vector<std::string> names = content_detail::ListTemplates(dir);
    // A template naming a broken one breaks too; repeat until nothing changes.
    for (std::size_t round = 0; round <= names.size(); ++round) {
      bool changed = false;
      plans.clear();
      for (const std::string& name : names) {
        if (broken.count(name)) continue;
        Catalog catalog(engine, info, dir, broken);
        Compiler c(dir, registry, catalog);
        if (auto plan = c.CompileTemplate(name)) {
          plans[name] = std::move(plan);
        } else {
          broken.insert(name);
          faults[name] = c.Errors();
          changed = true;
        }
      }
      if (!changed) break;
    }
    for (const std::string& name : names) {
      for (const std::string& e : faults[name]) errors.push_back(e);
    }
    return plans;
  }

  std::shared_ptr<ContentPlan> CompileScene(const BuildInfo& info,
                                            const std::set<std::string>& broken,
                                            const std::string& name,
                                            std::vector<std::string>& errors) const {
    Catalog catalog(engine, info, dir, broken);
    Compiler c(dir, registry, catalog);
    auto plan = c.CompileScene(name);
    for (const std::string& e : c.Errors()) errors.push_back(e);
    return plan;
  }

  std::optional<SceneBuild> Source(const std::string& name, std::string& error) {
    try {
      std::vector<std::string> errors;
      std::shared_ptr<ContentPlan> plan = CompileScene(build, brokenTemplates, name, errors);
      if (!plan) {
        error = Join(errors);
        return std::nullopt;
      }
      return SceneBuild([plan, name](Engine& e) {
        try {
          BuildPlan(*plan, e, nullptr);
        } catch (const std::exception& ex) {
          e.GetLog().Error("Scene '" + name + "' failed while building: " + ex.what());
        }
      });
    } catch (const std::exception& ex) {
      error = std::string("scene could not be read: ") + ex.what();
      return std::nullopt;
    }
  }
};

ContentLoader::ContentLoader(Engine& engine, ComponentRegistry& registry, std::string contentDir)
    : impl_(std::make_shared<Impl>(engine, registry, std::move(contentDir))) {}

ContentLoader::~ContentLoader() = default;

const std::string& ContentLoader::ContentDir() const {
  return impl_->dir;
}

const std::vector<std::string>& ContentLoader::TemplateErrors() const {
  return impl_->templateErrors;
}

bool ContentLoader::LoadBuild(std::string& error) {
  try {
    Impl& m = *impl_;
    BuildInfo info;
    std::vector<std::string> errors;
    if (!content_detail::ParseBuildFile(m.dir, m.engine, m.registry, info, errors)) {
      error = Join(errors);
      return false;
    }
    Engine& engine = m.engine;
    engine.Scenes().SetBuildList(info.scenes);
    engine.GetSettings().Merge(info.settings);
    if (!engine.DataFolder().empty()) {
      const std::string local = engine.DataFolder() + "/settings.json";
      if (FileExists(local)) {
        std::string why;
        auto text = ReadAllText(local);
        auto doc = text ? ParseJson(*text, &why) : std::nullopt;
        if (doc && doc->is_object()) {
          engine.GetSettings().Merge(*doc);
        } else {
          engine.GetLog().Warning("The settings file " + local +
                                  " is not a JSON object and was ignored" +
                                  (why.empty() ? "" : ": " + why));
        }
      }
    }
    for (const auto& [index, name] : info.layers) engine.GetLayers().Define(index, name);
    content_detail::RegisterAssets(info, engine);
    m.build = std::move(info);
    m.loaded = true;

    m.brokenTemplates.clear();
    m.templateErrors.clear();
    auto plans = m.CompileTemplates(m.build, m.brokenTemplates, m.templateErrors);
    for (const std::string& e : m.templateErrors) engine.GetLog().Error(e);
    for (auto& [name, plan] : plans) {
      engine.Templates().Register(Template{name, [plan = plan, name = name](SceneObject& root) {
                                             try {
                                               BuildPlan(*plan, root.GetEngine(), &root);
                                             } catch (const std::exception& ex) {
                                               root.GetEngine().GetLog().Error(
                                                   "Template '" + name +
                                                   "' failed while building: " + ex.what());
                                             }
                                           }});
    }
    std::shared_ptr<Impl> keep = impl_;
    engine.Scenes().SetSource(
        [keep](const std::string& name, std::string& err) { return keep->Source(name, err); });
    return true;
  } catch (const std::exception& ex) {
    error = std::string("build.json could not be loaded: ") + ex.what();
    return false;
  }
}

bool ContentLoader::ValidateScene(const std::string& name, std::vector<std::string>& errors) const {
  try {
    const Impl& m = *impl_;
    const std::size_t before = errors.size();
    if (m.loaded) {
      m.CompileScene(m.build, m.brokenTemplates, name, errors);
    } else {
      BuildInfo info;
      content_detail::ParseBuildFile(m.dir, m.engine, m.registry, info, errors);
      std::set<std::string> broken;
      std::vector<std::string> ignored;
      m.CompileTemplates(info, broken, ignored);
      m.CompileScene(info, broken, name, errors);
    }
    return errors.size() == before;
  } catch (const std::exception& ex) {
    errors.push_back(std::string("content: ") + ex.what());
    return false;
  }
}

bool ContentLoader::ValidateAll(std::vector<std::string>& errors, ValidationCounts* counts) const {
  std::vector<std::string> found;
  try {
    const Impl& m = *impl_;
    for (const std::string& p : m.registry.Problems()) found.push_back("registry: " + p);
    BuildInfo info;
    content_detail::ParseBuildFile(m.dir, m.engine, m.registry, info, found);
    content_detail::CheckAssetFiles(m.dir, info, found);
    std::set<std::string> broken;
    auto plans = m.CompileTemplates(info, broken, found);
    int scenes = 0;
    for (const std::string& scene : info.scenes) {
      if (!info.HasSceneFile(scene)) continue;  // reported with build.json
      m.CompileScene(info, broken, scene, found);
      ++scenes;
    }
    if (counts) {
      counts->scenes = scenes;
      counts->templates = static_cast<int>(plans.size() + broken.size());
    }
  } catch (const std::exception& ex) {
    found.push_back(std::string("content: ") + ex.what());
  }
  // A template used by several files reports its faults once.
  std::set<std::string> seen;
  bool clean = true;
  for (std::string& e : found) {
    if (!seen.insert(e).second) continue;
    errors.push_back(std::move(e));
    clean = false;
  }
  return clean;
}

}  // namespace platform
