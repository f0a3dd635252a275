/*
 * Builds a checked plan in two passes: the first creates the objects and adds their components,
 * the second runs the field setters. That way a setter can refer to an object or component that
 * stands later in the plan. objects and comps, indexed like the plan, link the passes.
 */
#include "platform/content/content_plan.h"

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"

namespace platform::content_detail {

void BuildPlan(const ContentPlan& plan, Engine& engine, SceneObject* intoRoot) {
  std::vector<SceneObject*> objects(plan.nodes.size(), nullptr);
  std::vector<std::vector<Component*>> comps(plan.nodes.size());
  for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
    const PlanNode& n = plan.nodes[i];
    SceneObject* parent = n.parent >= 0 ? objects[static_cast<std::size_t>(n.parent)] : nullptr;
    // A parent must precede its children in the plan, since its pointer is read from entries
    // already filled.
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
        // The null keeps comps[i][j] paired with n.comps[j]; skipping it would shift later
        // components onto other components' fields.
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

}  // namespace platform::content_detail
