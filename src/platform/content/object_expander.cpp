/*
 * Turns the JSON of a scene or template into a tree of NodeEntry objects by recursion. Expand
 * builds a plain object, or hands one with a "template" key to Instantiate, which sends the
 * template's root through Expand and then lays the instance's own name, keys and overrides over
 * the result. Values in the tree are pointers into the documents held in docs_, so the expander
 * has to outlive their use. A faulty part is reported and skipped while its neighbours are still
 * read, but a limit sets stopped_ and ends the whole expansion. The object count and stopped_ are
 * not reset between calls.
 */
#include "platform/content/object_expander.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/content/content_files.h"

namespace platform::content_detail {
namespace {

// "World/children[2]": an object named by its place in the file (before, or instead of, a name).
std::string PlaceOf(const NodeEntry* parent, const std::string& slot) {
  std::string out = PathOf(parent);
  if (!out.empty()) out += '/';
  out += slot;
  return out;
}

std::string ListSlot(const char* list, std::size_t index) {
  std::string out = list;
  out += '[';
  out += std::to_string(index);
  out += ']';
  return out;
}

// A '/' separates the steps of a path, so FindBelow could not match a name that holds one.
bool UsableName(const Json& v) {
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  return !s.empty() && s.find('/') == std::string::npos;
}

// With "A" and "B" in names and "A" as last, this gives "A -> B -> A".
std::string Chain(const std::vector<std::string>& names, const std::string& last) {
  std::string out;
  for (const std::string& s : names) {
    out += s;
    out += " -> ";
  }
  out += last;
  return out;
}

}  // namespace

ObjectExpander::ObjectExpander(std::string dir, const ContentLimits& limits, ParseContext& ctx)
    : dir_(std::move(dir)), limits_(limits), ctx_(ctx) {}

// True means only that the object list was walked: single objects may have been reported and left
// out, or a limit may have cut the walk short.
bool ObjectExpander::ExpandScene(const std::string& name, NodeTree& tree) {
  tree_ = &tree;
  const std::string file = "scenes/" + name + ".json";
  topFile_ = file;
  // The name becomes part of a file path, so it is checked before anything is read.
  if (!IsSafeRelativePath(name)) {
    ctx_.ErrorAt({file}, "scene names stay inside the content folder");
    return false;
  }
  const Json* doc = LoadDoc(file, "cannot read the scene file");
  if (!doc) return false;
  // This must be the first entry: the objects below are expanded with scope 0, which stands for
  // the file's own root objects.
  tree.scopes.push_back(ScopeInfo{});
  const char* shape = "a scene file is {\"objects\": [...]}";
  if (!doc->is_object()) {
    ctx_.ErrorAt({file}, shape);
    return false;
  }
  const Json* objects = nullptr;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    if (it.key() == "objects") {
      objects = &it.value();
    } else if (!IsComment(it.key())) {
      ctx_.ErrorAt({file}, "unknown key " + Quoted(it.key()) + " (" + shape + ")");
    }
  }
  if (!objects || !objects->is_array()) {
    ctx_.ErrorAt({file}, shape);
    return false;
  }
  for (std::size_t i = 0; i < objects->size() && !stopped_; ++i) {
    // The slot keeps the place in the file even when a faulty object is left out: if objects[1]
    // fails, objects[2] becomes roots[1] but is still called "objects[2]" in messages.
    auto node = Expand((*objects)[i], file, 0, nullptr, ListSlot("objects", i));
    if (node) tree.roots.push_back(std::move(node));
  }
  return true;
}

bool ObjectExpander::ExpandTemplate(const std::string& name, NodeTree& tree) {
  tree_ = &tree;
  std::string file;
  topFile_ = "templates/" + name + ".json";
  const Json* root = TemplateRoot(name, Location{topFile_}, file);
  if (!root) return false;
  tree.scopes.push_back(ScopeInfo{});
  // The template's own name goes on the stack before its root is expanded, so a use of itself
  // further down is caught as a cycle. It also counts as one level towards the nesting limit.
  templateStack_.push_back(name);
  if (auto node = Expand(*root, file, 0, nullptr, "root object")) {
    tree.roots.push_back(std::move(node));
  }
  templateStack_.pop_back();
  return true;
}

// The parsed document of a file (cached); null when missing (reported with missing) or
// unreadable (reported here).
const Json* ObjectExpander::LoadDoc(const std::string& file, std::string_view missing,
                                    const Location* where) {
  if (auto it = docs_.find(file); it != docs_.end()) return it->second.get();
  // A file that failed once is not read or reported again, so ten uses of a missing template give
  // one message, at the first use.
  if (badDocs_.count(file)) return nullptr;
  std::string why;
  bool absent = false;
  std::optional<Json> doc = ReadContentJson(dir_, file, limits_.json, why, &absent);
  if (!doc) {
    badDocs_.insert(file);
    // An absent file is the fault of whoever named it, so the caller's location is used if there
    // is one. A file that exists but cannot be read is reported against itself.
    if (absent) {
      ctx_.ErrorAt(where ? *where : Location{file}, missing);
    } else {
      ctx_.ErrorAt(Location{file}, why);
    }
    return nullptr;
  }
  auto owned = std::make_unique<Json>(std::move(*doc));
  const Json* raw = owned.get();
  // Entries are not removed from the map, so pointers into a document stay valid while further
  // files are loaded.
  docs_.emplace(file, std::move(owned));
  return raw;
}

// The root object of a template file.
const Json* ObjectExpander::TemplateRoot(const std::string& name, const Location& where,
                                         std::string& file) {
  if (!IsSafeRelativePath(name)) {
    ctx_.ErrorAt(where, "template names stay inside the content folder, got " + Quoted(name));
    return nullptr;
  }
  file = "templates/" + name + ".json";
  const Json* doc = LoadDoc(file, "unknown template " + Quoted(name), &where);
  if (!doc) return nullptr;
  // A template file holds either {"objects": [root]} or the root object itself. Without an
  // "objects" key the whole document is passed on, and Expand reports it if it is not an object.
  if (doc->is_object() && doc->contains("objects")) {
    const Json& list = (*doc)["objects"];
    if (!list.is_array() || list.size() != 1) {
      // The file itself was parsed and stays in docs_, so this separate key only records that the
      // message was given.
      const std::string once = file + "#root";
      if (!badDocs_.count(once)) ctx_.ErrorAt({file}, "a template holds one root object");
      badDocs_.insert(once);
      return nullptr;
    }
    return &list[0];
  }
  return doc;
}

// --- expanding objects and templates into one tree ---------------------------------------------

std::unique_ptr<NodeEntry> ObjectExpander::Expand(const Json& obj, const std::string& file,
                                                  int scope, NodeEntry* parent,
                                                  const std::string& slot,
                                                  const std::string* instanceName) {
  if (stopped_) return nullptr;
  if (!obj.is_object()) {
    ctx_.ErrorAt({file, PlaceOf(parent, slot)},
                 "an object is written {\"name\": ..., ...}, got " + JsonExcerpt(obj));
    return nullptr;
  }
  // This comes before the depth and object counts, so that an instance is counted once, when its
  // template's root arrives here as a plain object.
  if (obj.contains("template")) return Instantiate(obj, file, scope, parent, slot);
  // A template's root gets the depth of the instance it stands for, because it is expanded with
  // the instance's parent. With maxDepth 3, a child of an object at depth 3 would be at depth 4
  // and stops the expansion.
  const int depth = parent ? parent->depth + 1 : 1;
  if (depth > limits_.maxDepth) {
    Stop({file, PlaceOf(parent, instanceName ? *instanceName : slot)},
         "objects nest more than " + std::to_string(limits_.maxDepth) +
             " levels deep (templates included)");
    return nullptr;
  }
  // With maxObjects 3, the fourth object raises the count to 4 and stops here, before a node is
  // made for it.
  if (++objects_ > limits_.maxObjects) {
    Stop({file, PlaceOf(parent, instanceName ? *instanceName : slot)},
         topFile_ + " expands to more than " + std::to_string(limits_.maxObjects) +
             " objects (templates included); it stops at this one");
    return nullptr;
  }
  auto node = std::make_unique<NodeEntry>();
  node->file = file;
  node->listedIn = file;
  node->slot = slot;
  node->parent = parent;
  node->depth = depth;
  // The name has to be settled before ApplyKeys, which expands the children and builds message
  // paths through this node.
  ApplyName(*node, obj, file, Mode::Plain);
  // A template root takes its instance's name before its children are expanded, so that every
  // message below names objects by the paths the scene will have.
  if (instanceName) node->name = *instanceName;
  ApplyKeys(*node, obj, file, scope, Mode::Plain);
  return node;
}

std::unique_ptr<NodeEntry> ObjectExpander::Instantiate(const Json& obj, const std::string& file,
                                                       int scope, NodeEntry* parent,
                                                       const std::string& slot) {
  const Json& t = *obj.find("template");
  auto n = obj.find("name");
  // An unusable name only makes the label fall back to the slot here; ApplyName reports it once
  // the template is expanded.
  const bool named = n != obj.end() && UsableName(*n);
  const std::string label = PlaceOf(parent, named ? n->get<std::string>() : slot);
  const Location where{file, label, "", "template"};
  if (!t.is_string()) {
    ctx_.ErrorAt(where, "expected a template name, got " + JsonExcerpt(t));
    return nullptr;
  }
  const std::string name = t.get<std::string>();
  // The stack holds just the templates being expanded at this moment, so two siblings may use the
  // same one; only a template inside itself is a cycle.
  if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
    ctx_.ErrorAt(where, "template cycle: " + Chain(templateStack_, name));
    return nullptr;
  }
  // With maxTemplateNesting 2, two templates may be open at once and a third stops the expansion.
  if (templateStack_.size() >= static_cast<std::size_t>(limits_.maxTemplateNesting)) {
    Stop(where, "templates nest more than " + std::to_string(limits_.maxTemplateNesting) +
                    " deep: " + Chain(templateStack_, name));
    return nullptr;
  }
  std::string templateFile;
  const Json* root = TemplateRoot(name, where, templateFile);
  if (!root) return nullptr;
  // References inside the template start at its root's own name, whatever the instance is called.
  auto own = root->is_object() ? root->find("name") : root->end();
  const std::string rootName =
      own != root->end() && UsableName(*own) ? own->get<std::string>() : "root object";
  const std::string shown = named ? n->get<std::string>() : rootName;
  // The scope's number is taken before the expansion because the template's values are stamped
  // with it, and templates nested inside append scopes of their own. It is kept as an index since
  // the vector may move its elements as it grows. If the expansion fails, the entry stays with a
  // null root.
  const int templateScope = static_cast<int>(tree_->scopes.size());
  tree_->scopes.push_back(ScopeInfo{});
  templateStack_.push_back(name);
  std::unique_ptr<NodeEntry> node =
      Expand(*root, templateFile, templateScope, parent, "root object", &shown);
  templateStack_.pop_back();
  if (!node || stopped_) return nullptr;
  // Expand recorded "root object" and the template's file. Messages should instead point at the
  // entry that asked for the instance; node->file still names the template's file.
  node->slot = slot;
  node->listedIn = file;
  tree_->scopes[static_cast<std::size_t>(templateScope)] = ScopeInfo{node.get(), rootName, name};

  // The order decides who wins: the instance's keys replace those of the template, and overrides
  // come last, so they can also reach children the instance added. Values written here carry this
  // file and scope, not templateScope, so each stays tied to where it was written.
  ApplyName(*node, obj, file, Mode::Instance);
  ApplyKeys(*node, obj, file, scope, Mode::Instance);
  if (auto o = obj.find("overrides"); o != obj.end()) ApplyOverrides(*node, *o, file, scope, name);
  return node;
}

void ObjectExpander::ApplyOverrides(NodeEntry& node, const Json& overrides, const std::string& file,
                                    int scope, const std::string& templateName) {
  if (!overrides.is_object()) {
    ctx_.ErrorAt({file, PathOf(&node), "", "overrides"},
                 "expected {\"Child/Path\": {...}, ...}, got " + JsonExcerpt(overrides));
    return;
  }
  for (auto it = overrides.begin(); it != overrides.end() && !stopped_; ++it) {
    if (IsComment(it.key())) continue;
    const Location where{file, PathOf(&node), "", "overrides"};
    // The lookup sees the tree as it stands now: once an override has renamed an object, later
    // keys must use the new name.
    const ChildLookup found = FindBelow(node, it.key());
    if (found.ambiguous) {
      ctx_.ErrorAt(where, "override " + Quoted(it.key()) + " is ambiguous: " + found.why);
      continue;
    }
    if (!found.node) {
      ctx_.ErrorAt(where,
                   "template " + Quoted(templateName) + " has no object " + Quoted(it.key()));
      continue;
    }
    if (!it.value().is_object()) {
      ctx_.ErrorAt({file, PathOf(found.node), "", "overrides"},
                   "an override is written like an object, got " + JsonExcerpt(it.value()));
      continue;
    }
    ApplyName(*found.node, it.value(), file, Mode::Patch);
    ApplyKeys(*found.node, it.value(), file, scope, Mode::Patch);
  }
}

void ObjectExpander::ApplyName(NodeEntry& node, const Json& obj, const std::string& file,
                               Mode mode) {
  auto n = obj.find("name");
  if (n != obj.end() && UsableName(*n)) {
    node.name = n->get<std::string>();
    return;
  }
  if (n == obj.end() && mode != Mode::Plain) return;  // keeps the template's name
  // A patched object already has its full path. Elsewhere the name itself is at fault, so the
  // object is shown by its slot under its parent.
  const std::string place = mode == Mode::Patch ? PathOf(&node) : PlaceOf(node.parent, node.slot);
  if (n == obj.end()) {
    ctx_.ErrorAt({file, place}, "an object needs a \"name\"");
  } else {
    ctx_.ErrorAt({file, place, "", "name"},
                 "expected a name (text without '/'), got " + JsonExcerpt(*n));
  }
  // A plain object without a usable name is called after its slot, such as "children[0]", so that
  // paths through it can still be built. In the other modes the node already has a name and keeps
  // it.
  if (node.name.empty()) node.name = node.slot;
}

// Each assignment replaces the whole Src, so the last writer wins and the value's file and scope
// change along with it. Keys that are not written keep what an earlier pass set.
void ObjectExpander::ApplyKeys(NodeEntry& node, const Json& obj, const std::string& file, int scope,
                               Mode mode) {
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
      AddChildren(node, v, file, scope);
    } else if ((key == "template" || key == "overrides") && mode == Mode::Instance) {
      continue;
    } else if (key == "template" || key == "overrides") {
      // Expand sends an object with a "template" key to Instantiate, so in Plain mode only
      // "overrides" can arrive here.
      ctx_.ErrorAt({file, PathOf(&node), "", key},
                   mode == Mode::Patch ? "an override cannot instantiate a template"
                                       : "\"overrides\" belong to an object with a \"template\"");
    } else {
      ctx_.ErrorAt({file, PathOf(&node), "", key},
                   "unknown object key (name, tag, layer, active, position, rotation, scale, "
                   "components, children, template, overrides)");
    }
  }
}

// For an instance or an override the new children are added after those the template gave; none
// are replaced. Their slots count from 0 in this list, whatever the node already holds.
void ObjectExpander::AddChildren(NodeEntry& node, const Json& list, const std::string& file,
                                 int scope) {
  if (!list.is_array()) {
    ctx_.ErrorAt({file, PathOf(&node), "", "children"},
                 "expected a list of objects, got " + JsonExcerpt(list));
    return;
  }
  for (std::size_t i = 0; i < list.size() && !stopped_; ++i) {
    auto child = Expand(list[i], file, scope, &node, ListSlot("children", i));
    if (child) node.children.push_back(std::move(child));
  }
}

void ObjectExpander::AddComponents(NodeEntry& node, const Json& list, const std::string& file,
                                   int scope, bool merge) {
  if (!list.is_array()) {
    ctx_.ErrorAt({file, PathOf(&node), "", "components"},
                 "expected a list of components, got " + JsonExcerpt(list));
    return;
  }
  for (const Json& entry : list) {
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      ctx_.ErrorAt(
          {file, PathOf(&node), "", "components"},
          "a component is written {\"type\": \"Name\", ...fields}, got " + JsonExcerpt(entry));
      continue;
    }
    const std::string typeName = type->get<std::string>();
    CompSpec* target = nullptr;
    // In a plain object, two entries of one type stay two components. When merging, an entry goes
    // into the first component of its type, even one added by an earlier entry of this same list.
    if (merge) {
      for (CompSpec& c : node.comps) {
        if (c.type == typeName) {
          target = &c;
          break;
        }
      }
    }
    if (!target) {
      // The pointer to back() holds only until the next push_back, so target is found afresh for
      // each entry.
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
      // If a template has speed 3 and size 2 and the instance writes speed 5, speed keeps its
      // position with the new value, file and scope, and size is untouched.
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

// Only the first call is reported. Nothing is thrown: the loops over objects, children and
// overrides test stopped_ and let the recursion unwind.
void ObjectExpander::Stop(const Location& where, const std::string& message) {
  if (stopped_) return;
  stopped_ = true;
  ctx_.ErrorAt(where, message);
}

}  // namespace platform::content_detail
