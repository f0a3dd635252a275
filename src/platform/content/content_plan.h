// A checked content file, ready to build any number of times: its objects in pre-order with
// their values and the parsed fields of their components, and the resolved references.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/class_desc.h"
#include "platform/content/parse_context.h"
#include "platform/math.h"

namespace platform {

class Engine;
class SceneObject;
struct ComponentType;

namespace content_detail {

// A component to add, with its fields in the order its class describes them.
struct PlanComp {
  std::shared_ptr<const ComponentType> type;
  bool enabled = true;
  std::vector<Applier> fields;
};

// An object to create under the plan node parent (-1: at the top).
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

}  // namespace content_detail

// A checked file, ready to build any number of times.
struct ContentPlan {
  std::vector<content_detail::PlanNode> nodes;
  std::vector<RefSlot> slots;
};

namespace content_detail {

// Builds a checked file: objects, then components, then every field (references included), so
// fields see the whole tree. With intoRoot the first node is built into that object (a template
// instance the engine created).
void BuildPlan(const ContentPlan& plan, Engine& engine, SceneObject* intoRoot);

}  // namespace content_detail
}  // namespace platform
