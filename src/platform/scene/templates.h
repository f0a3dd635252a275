// Object templates: named recipes that instantiate a configured object tree.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/math.h"

namespace platform {

class SceneObject;

// Builds the components and children of a freshly created root object.
struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

// Where and how an instance is created.
struct InstantiateOptions {
  SceneObject* parent = nullptr;
  bool worldPositionStays = false;  // with a parent: keep the template's transform as world
  bool hasPlace = false;            // position/rotation below are world values
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  bool active = true;  // false: the instance starts inactive
};

// The templates known to the engine, by name.
class TemplateLibrary {
 public:
  void Register(Template t) { templates_[t.name] = std::move(t); }
  const Template* Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Template> templates_;
};

}  // namespace platform
