// PlanChecker: checks every value of an expanded tree (object keys and component fields) and turns
// the tree into the plan of objects to build.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_plan.h"
#include "platform/content/node_entry.h"
#include "platform/content/parse_context.h"

namespace platform {

class ComponentRegistry;

namespace content_detail {

// Checks the values of one file's objects, reporting each fault to the parse context, and notes
// siblings that share a name (a warning: references through them are refused on their own).
class PlanChecker {
 public:
  PlanChecker(const ComponentRegistry& registry, ParseContext& ctx);

  // Checks every object of the tree (pre-order) into plan.
  void CheckTree(NodeTree& tree, ContentPlan& plan);

 private:
  void Check(NodeEntry& node, ContentPlan& plan, int parent);
  void CheckObjectKeys(const NodeEntry& node, const std::string& path, PlanNode& out);
  PlanComp CheckComponent(const CompSpec& spec, const std::string& path);
  void WarnSharedNames(const std::vector<std::unique_ptr<NodeEntry>>& siblings,
                       const NodeEntry* parent);
  // Points the parse context at a value.
  void At(const Src& src, const std::string& path, const std::string& component,
          const std::string& field);

  const ComponentRegistry& registry_;
  ParseContext& ctx_;
};

}  // namespace content_detail
}  // namespace platform
