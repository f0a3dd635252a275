// What a content file says about its objects once templates and overrides are expanded, before
// any value is checked: one NodeEntry per object, each value kept as written with the file and
// naming scope it was written in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/io/json.h"

namespace platform::content_detail {

// A value as written, with the file and naming scope it was written in.
struct Src {
  const Json* value = nullptr;
  std::string file;
  int scope = 0;
  explicit operator bool() const { return value != nullptr; }
};

// One component entry; a later entry of the same type (an override) merges into it.
struct CompSpec {
  std::string type;
  std::string file;
  Src enabled;
  std::vector<std::pair<std::string, Src>> fields;  // file order; a merge replaces by name
};

// One object of the expanded tree.
struct NodeEntry {
  std::string name;
  std::string file;
  std::string slot;      // where a file lists it ("objects[2]", "children[0]"), for messages
  std::string listedIn;  // that file (for a template instance, the file naming the template)
  Src tag, layer, active, position, rotation, scale;
  std::vector<CompSpec> comps;
  std::vector<std::unique_ptr<NodeEntry>> children;
  NodeEntry* parent = nullptr;
  int depth = 1;   // 1 for the file's top objects
  int index = -1;  // position in the plan (pre-order)
};

// Where "@A/B" starts: the file's root objects (root null) or a template instance's root.
struct ScopeInfo {
  NodeEntry* root = nullptr;
  std::string rootName;
  std::string templateName;
};

// The expanded objects of one file and the naming scopes their references resolve in.
struct NodeTree {
  std::vector<std::unique_ptr<NodeEntry>> roots;
  std::vector<ScopeInfo> scopes;
};

// "A/B/C" for an object (empty for null).
std::string PathOf(const NodeEntry* node);
// "children[0] in templates/Crate.json": where a file lists the object.
std::string PlaceInFile(const NodeEntry& node);
// Why a path step is ambiguous: two siblings a and b carry the name.
std::string TwoObjects(const NodeEntry& a, const NodeEntry& b);

// A child looked up by name: the object, or why the name does not pick one.
struct ChildLookup {
  NodeEntry* node = nullptr;
  bool ambiguous = false;
  std::string why;  // for an ambiguous name
};
// The object at path below from ("Lid/Handle"; an empty path finds nothing). A step whose name
// two siblings carry is ambiguous.
ChildLookup FindBelow(NodeEntry& from, std::string_view path);

}  // namespace platform::content_detail
