// ReferenceResolver: resolves the references a checked file wrote ("@A/B", "@A/B:Type") against
// its expanded tree, once every object is known.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/content_plan.h"
#include "platform/content/node_entry.h"
#include "platform/content/parse_context.h"

namespace platform {

class ComponentRegistry;

namespace content_detail {

// Resolves every reference request of the parse context into the plan's slots, reporting each
// that names no object, an object without the wanted component, or an object two siblings'
// shared name makes ambiguous.
class ReferenceResolver {
 public:
  ReferenceResolver(const ComponentRegistry& registry, ParseContext& ctx, const NodeTree& tree);

  void Resolve(ContentPlan& plan);

 private:
  // The children of node (null: the file's top objects) named name.
  struct Named {
    NodeEntry* first = nullptr;
    NodeEntry* second = nullptr;  // another child of the same name, if there is one
  };
  Named ChildNamed(const NodeEntry* node, std::string_view name);
  // The object at path in the naming scope; null with why (and ambiguous for a name two siblings
  // share) when there is none.
  NodeEntry* FindPath(int scope, const std::string& path, std::string& why, bool& ambiguous);
  // The component of target the request wants (its index), or -1 with the fault reported.
  int ChooseComponent(const RefRequest& r, const NodeEntry& target, const std::string& shown);

  const ComponentRegistry& registry_;
  ParseContext& ctx_;
  const NodeTree& tree_;
  // Child names of the objects references walked through, indexed on first use.
  std::unordered_map<const NodeEntry*, std::unordered_map<std::string_view, Named>> childIndex_;
};

}  // namespace content_detail
}  // namespace platform
