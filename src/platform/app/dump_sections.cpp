/*
 * Keeps the state-dump providers in a map ordered by name, each tied to its component by a Ref,
 * and runs them only when the dump is built.
 */
#include "platform/app/dump_sections.h"

#include <utility>

#include "platform/scene/component.h"

namespace platform {

void DumpSections::Set(const std::string& name, Component& owner, Provider provider) {
  sections_[name] = Section{Ref<Component>(&owner), std::move(provider)};
}

void DumpSections::Remove(const std::string& name, const Component& owner) {
  const auto it = sections_.find(name);
  // Once another component has replaced the section, a late Remove from the old owner leaves it
  // alone.
  if (it != sections_.end() && it->second.owner.Get() == &owner) sections_.erase(it);
}

Json DumpSections::ToJson() const {
  Json out = Json::object();
  for (const auto& [name, section] : sections_) {
    if (section.owner && section.provider) out[name] = section.provider();
  }
  return out;
}

}  // namespace platform
