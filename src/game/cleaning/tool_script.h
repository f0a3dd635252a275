// ToolScript: a descriptor of a tool (name, unlocked, price) that nothing reads.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"

// Describes a tool in the scene.
class ToolScript : public platform::Component {
 public:
  std::string _name;
  bool _isUnlocked = false;
  int _price = 0;

  static void Describe(platform::ClassBuilder<ToolScript>& b);
};
