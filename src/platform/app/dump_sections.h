// DumpSections: named parts a scene's components add to the automation runner's state dump.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/io/json.h"
#include "platform/scene/ref.h"

namespace platform {

class Component;

// The engine-owned list (Engine::Context<DumpSections>()) of the state a scene offers to scripts
// beyond what the engine itself knows: a minigame's items, a controller's phase. Each section is
// owned by a component and leaves the dump when that component is destroyed, so a scene's
// sections go with the scene.
class DumpSections {
 public:
  using Provider = std::function<Json()>;

  // Adds the section name, or replaces it (with its owner) when it is there already.
  void Set(const std::string& name, Component& owner, Provider provider);
  // Drops the section name if owner still owns it.
  void Remove(const std::string& name, const Component& owner);
  // {name: what the provider gives} for every section whose owner lives, by name; an empty
  // object when there is none.
  Json ToJson() const;

 private:
  struct Section {
    Ref<Component> owner;
    Provider provider;
  };
  std::map<std::string, Section> sections_;
};

}  // namespace platform
