/*
 * Holds one JSON tree that Merge layers values onto and the typed getters read through a walk
 * along dotted keys.
 */
#include "platform/app/settings.h"

namespace platform {

namespace {
void MergeInto(Json& into, const Json& from) {
  // Ignoring anything but an object keeps the root an object.
  if (!from.is_object()) return;
  for (auto it = from.begin(); it != from.end(); ++it) {
    // Merging {"a":{"y":2}} into {"a":{"x":1}} keeps both x and y, while {"a":3} or {"a":null}
    // replaces all of a.
    if (it.value().is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
      MergeInto(into[it.key()], it.value());
    } else {
      into[it.key()] = it.value();
    }
  }
}
}  // namespace

void Settings::Merge(const Json& values) {
  MergeInto(values_, values);
}

const Json* Settings::FindIn(const Json& root, std::string_view key) {
  const Json* at = &root;
  // Each pass goes one level down, and an empty key gives the root itself. A member whose own name
  // contains a dot cannot be reached.
  while (!key.empty()) {
    if (!at->is_object()) return nullptr;
    const std::size_t dot = key.find('.');
    const std::string part(key.substr(0, dot));
    auto it = at->find(part);
    if (it == at->end()) return nullptr;
    at = &*it;
    if (dot == std::string_view::npos) break;
    key.remove_prefix(dot + 1);
  }
  return at;
}

const Json* Settings::Find(std::string_view key) const {
  return FindIn(values_, key);
}

std::string Settings::GetString(std::string_view key, const std::string& fallback) const {
  const Json* v = Find(key);
  // A value of another type counts as absent: the number 5 yields the fallback, not "5".
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Settings::GetNumber(std::string_view key, double fallback) const {
  const Json* v = Find(key);
  return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const Json* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace platform
