/*
 * Names objects for messages and finds them by path: PathOf climbs the parent links to the top,
 * while FindBelow walks down the children one path step at a time.
 */
#include "platform/content/node_entry.h"

#include "platform/content/parse_context.h"

namespace platform::content_detail {

std::string PathOf(const NodeEntry* node) {
  std::vector<const std::string*> names;
  std::size_t length = 0;
  for (const NodeEntry* n = node; n; n = n->parent) {
    names.push_back(&n->name);
    length += n->name.size() + 1;
  }
  std::string out;
  // The length counts one '/' per name, one more than is needed: "A" and "BC" reserve 5 for the 4
  // characters of "A/BC".
  out.reserve(length);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += **it;
  }
  return out;
}

std::string PlaceInFile(const NodeEntry& node) {
  std::string out = node.slot;
  out += " in ";
  out += node.listedIn;
  return out;
}

std::string TwoObjects(const NodeEntry& a, const NodeEntry& b) {
  std::string out = Quoted(PathOf(&a));
  out += " names two objects, ";
  out += PlaceInFile(a);
  out += " and ";
  out += PlaceInFile(b);
  return out;
}

ChildLookup FindBelow(NodeEntry& from, std::string_view path) {
  ChildLookup found;
  NodeEntry* at = &from;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    NodeEntry* next = nullptr;
    // The scan goes on after a match, since only a second child of the same name shows that the
    // step is ambiguous.
    for (auto& c : at->children) {
      if (c->name != part) continue;
      if (next) {
        found.ambiguous = true;
        found.why = TwoObjects(*next, *c);
        return found;
      }
      next = c.get();
    }
    if (!next) return found;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // For an empty path at never moved, so nothing is found.
  if (at != &from) found.node = at;
  return found;
}

}  // namespace platform::content_detail
