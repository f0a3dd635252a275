/*
 * Registers the three descriptive fields of a tool and adds no behaviour to them.
 */
#include "game/cleaning/tool_script.h"

#include "platform/content/registry.h"

void ToolScript::Describe(platform::ClassBuilder<ToolScript>& b) {
  b.Field("_name", &ToolScript::_name)
      .Field("_isUnlocked", &ToolScript::_isUnlocked)
      .Field("_price", &ToolScript::_price);
}
