/*
 * Flattens the expanded object tree into a plan, parents before children, and checks each value on
 * the way. At points the parse context at a value before its reader runs, so errors and reference
 * requests carry the right place and naming scope. Faults go to the context and checking carries
 * on, so one pass can report many; a filled plan therefore does not mean the file passed.
 */
#include "platform/content/plan_checker.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/content/field_readers.h"
#include "platform/content/registry.h"

namespace platform::content_detail {

PlanChecker::PlanChecker(const ComponentRegistry& registry, ParseContext& ctx)
    : registry_(registry), ctx_(ctx) {}

void PlanChecker::CheckTree(NodeTree& tree, ContentPlan& plan) {
  WarnSharedNames(tree.roots, nullptr);
  for (auto& root : tree.roots) Check(*root, plan, -1);
}

void PlanChecker::At(const Src& src, const std::string& path, const std::string& component,
                     const std::string& field) {
  ctx_.SetLocation(Location{src.file, path, component, field});
  // Scope and file belong to the value, not the node, so two keys of one object may resolve
  // references in different scopes.
  ctx_.SetScope(src.scope);
}

void PlanChecker::Check(NodeEntry& node, ContentPlan& plan, int parent) {
  // Nothing adds to plan.nodes between here and the push below, so this is the node's position in
  // the plan; ReferenceResolver copies it into its slots.
  node.index = static_cast<int>(plan.nodes.size());
  const std::string path = PathOf(&node);
  PlanNode pn;
  pn.parent = parent;
  pn.name = node.name;
  CheckObjectKeys(node, path, pn);
  // Adds an entry even for an unknown type, so positions in pn.comps match those in node.comps,
  // which ChooseComponent returns.
  for (const CompSpec& cs : node.comps) pn.comps.push_back(CheckComponent(cs, path));
  // Must come before the children are visited: roots A (with child B) and C get indices 0, 1 and
  // 2, with parents -1, 0 and -1.
  plan.nodes.push_back(std::move(pn));
  WarnSharedNames(node.children, &node);
  for (auto& child : node.children) Check(*child, plan, node.index);
}

void PlanChecker::CheckObjectKeys(const NodeEntry& node, const std::string& path, PlanNode& pn) {
  if (node.tag) {
    At(node.tag, path, "", "tag");
    std::string tag;
    if (ParseString(*node.tag.value, ctx_, tag)) {
      if (!ctx_.Catalog().IsTag(tag)) {
        ctx_.Error("unknown tag " + Quoted(tag));
      } else {
        pn.tag = tag;
      }
    }
  }
  if (node.layer) {
    At(node.layer, path, "", "layer");
    std::string layer;
    if (ParseString(*node.layer.value, ctx_, layer)) {
      const int index = ctx_.Catalog().LayerIndex(layer);
      if (index < 0) {
        ctx_.Error("unknown layer " + Quoted(layer));
      } else {
        pn.layer = index;
      }
    }
  }
  if (node.active) {
    At(node.active, path, "", "active");
    ParseBool(*node.active.value, ctx_, pn.active);
  }
  if (node.position) {
    At(node.position, path, "", "position");
    ParseVector3(*node.position.value, ctx_, pn.position);
  }
  if (node.rotation) {
    At(node.rotation, path, "", "rotation");
    ParseQuaternion(*node.rotation.value, ctx_, pn.rotation);
  }
  if (node.scale) {
    At(node.scale, path, "", "scale");
    ParseVector3(*node.scale.value, ctx_, pn.scale);
  }
}

PlanComp PlanChecker::CheckComponent(const CompSpec& cs, const std::string& path) {
  PlanComp pc;
  pc.type = registry_.SharedType(cs.type);
  if (!pc.type) {
    ctx_.ErrorAt({cs.file, path, cs.type}, "unknown component type");
    return pc;
  }
  // Only reported, without returning, so faults in the component's fields show up in the same
  // pass.
  if (!pc.type->create) {
    ctx_.ErrorAt({cs.file, path, cs.type}, "this type cannot be added to an object (a base class)");
  }
  if (cs.enabled) {
    At(cs.enabled, path, cs.type, "enabled");
    ParseBool(*cs.enabled.value, ctx_, pc.enabled);
  }
  // Fields apply in the order the class describes them, whatever the file's order, so setters
  // that depend on each other (a range before its value) always see the same order.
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
      // The pointer difference is the field's position in the description, which needs FindField
      // to point into this same vector. If the class describes min, then value, and the file
      // writes value first, the pairs arrive as 1, 0 and are sorted to 0, 1.
      ordered.emplace_back(static_cast<std::size_t>(f - described.data()), std::move(a));
    }
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [index, a] : ordered) pc.fields.push_back(std::move(a));
  return pc;
}

void PlanChecker::WarnSharedNames(const std::vector<std::unique_ptr<NodeEntry>>& siblings,
                                  const NodeEntry* parent) {
  if (siblings.size() < 2) return;
  std::unordered_map<std::string_view, const NodeEntry*> first;
  first.reserve(siblings.size());
  for (const auto& c : siblings) {
    // Later siblings are compared with the first of that name, so three of one name give two
    // warnings. The keys are views into the nodes' names, which must not change while the map
    // lives.
    auto [it, fresh] = first.try_emplace(c->name, c.get());
    if (fresh) continue;
    ctx_.WarnAt({c->listedIn, PathOf(parent)},
                TwoObjects(*it->second, *c) + "; a path through that name cannot be used");
  }
}

}  // namespace platform::content_detail
