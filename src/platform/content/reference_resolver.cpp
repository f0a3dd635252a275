/*
 * Turns the reference requests left by parsing into plan slots, where slot i answers request i.
 * Resolve walks each path down the tree with FindPath and, if a component is wanted, lets
 * ChooseComponent pick one on the object found. The slots take their indices from the tree nodes,
 * so PlanChecker must have numbered them first.
 */
#include "platform/content/reference_resolver.h"

#include "platform/content/registry.h"

namespace platform::content_detail {

ReferenceResolver::ReferenceResolver(const ComponentRegistry& registry, ParseContext& ctx,
                                     const NodeTree& tree)
    : registry_(registry), ctx_(ctx), tree_(tree) {}

ReferenceResolver::Named ReferenceResolver::ChildNamed(const NodeEntry* node,
                                                       std::string_view name) {
  // A node's children are indexed once, however many references pass through it; the null key
  // stands for the top objects. The index holds views of names and pointers to nodes, so the tree
  // must stay unchanged while the resolver is in use.
  auto [it, fresh] = childIndex_.try_emplace(node);
  if (fresh) {
    const auto& list = node ? node->children : tree_.roots;
    for (const auto& c : list) {
      // Two nodes per name are enough to detect an ambiguity and describe it; further ones are
      // dropped.
      Named& named = it->second[c->name];
      if (!named.first) {
        named.first = c.get();
      } else if (!named.second) {
        named.second = c.get();
      }
    }
  }
  auto hit = it->second.find(name);
  return hit == it->second.end() ? Named{} : hit->second;
}

NodeEntry* ReferenceResolver::FindPath(int scope, const std::string& path, std::string& why,
                                       bool& ambiguous) {
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  const ScopeInfo& s = tree_.scopes[static_cast<std::size_t>(scope)];
  NodeEntry* at = nullptr;
  // A scope without a root covers the file's top objects. A template scope has a single root, so
  // the first part must be that root's name and no lookup is needed.
  if (!s.root) {
    const Named top = ChildNamed(nullptr, first);
    if (!top.first) {
      why = "no object " + Quoted(first) + " at the top of the file";
      return nullptr;
    }
    if (top.second) {
      why = TwoObjects(*top.first, *top.second);
      ambiguous = true;
      return nullptr;
    }
    at = top.first;
  } else {
    if (first != s.rootName) {
      why = "references in template " + Quoted(s.templateName) + " start at its root " +
            Quoted(s.rootName);
      return nullptr;
    }
    at = s.root;
  }
  if (slash == std::string::npos) return at;
  std::string_view rest = std::string_view(path).substr(slash + 1);
  // For "Car/Door/Handle", rest starts as "Door/Handle"; the first round moves to Door and leaves
  // "Handle", and the second finds no slash and stops. A trailing slash leaves rest empty, so the
  // object reached so far is returned.
  while (!rest.empty()) {
    const std::size_t next = rest.find('/');
    const std::string_view part = rest.substr(0, next);
    const Named child = ChildNamed(at, part);
    if (!child.first) {
      why = Quoted(PathOf(at)) + " has no child " + Quoted(part);
      return nullptr;
    }
    if (child.second) {
      why = TwoObjects(*child.first, *child.second);
      ambiguous = true;
      return nullptr;
    }
    at = child.first;
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
  }
  return at;
}

int ReferenceResolver::ChooseComponent(const RefRequest& r, const NodeEntry& target,
                                       const std::string& shown) {
  const auto& comps = target.comps;
  int chosen = -1;
  if (r.typeName.empty()) {
    for (std::size_t j = 0; j < comps.size() && chosen < 0; ++j) {
      Component* proto = registry_.Prototype(comps[j].type);
      // Without a type name the first component the field accepts wins. Types that have no
      // prototype, such as abstract ones, are passed over.
      if (proto && (!r.want.accepts || r.want.accepts(*proto))) chosen = static_cast<int>(j);
    }
    if (chosen < 0) {
      ctx_.ErrorAt(r.where,
                   "reference " + shown + ": the object has no " + r.want.label + " component");
    }
    return chosen;
  }
  // An exact type match is tried over the whole list before derived types. With components
  // SpringDoor (derived from Door) and Door, the name Door picks index 1, not 0.
  for (std::size_t j = 0; j < comps.size() && chosen < 0; ++j) {
    if (comps[j].type == r.typeName) chosen = static_cast<int>(j);
  }
  for (std::size_t j = 0; j < comps.size() && chosen < 0; ++j) {
    if (registry_.IsA(comps[j].type, r.typeName)) chosen = static_cast<int>(j);
  }
  if (chosen < 0) {
    ctx_.ErrorAt(r.where,
                 "reference " + shown + ": the object has no " + r.typeName + " component");
    return -1;
  }
  Component* proto = registry_.Prototype(comps[static_cast<std::size_t>(chosen)].type);
  // The named type must also suit the field; if it does not, no other component is tried.
  if (r.want.accepts && (!proto || !r.want.accepts(*proto))) {
    ctx_.ErrorAt(r.where, "reference " + shown + ": a " + r.typeName + " is not a " + r.want.label);
    return -1;
  }
  return chosen;
}

void ReferenceResolver::Resolve(ContentPlan& plan) {
  const std::vector<RefRequest>& requests = ctx_.Requests();
  plan.slots.assign(requests.size(), RefSlot{});
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const RefRequest& r = requests[i];
    const std::string shown = Quoted("@" + r.path);
    std::string why;
    bool ambiguous = false;
    NodeEntry* target = FindPath(r.scope, r.path, why, ambiguous);
    if (!target) {
      ctx_.ErrorAt(r.where, "reference " + shown +
                                (ambiguous ? " is ambiguous: " : " does not resolve: ") + why);
      continue;
    }
    RefSlot slot{target->index, -1};
    if (r.wantsComponent) {
      slot.component = ChooseComponent(r, *target, shown);
      // Skips the store below, so a failed component leaves the whole slot at -1 instead of
      // pointing at the object.
      if (slot.component < 0) continue;
    }
    plan.slots[i] = slot;
  }
}

}  // namespace platform::content_detail
