// ContentLimits: how much one scene or template file may expand to, so that no content (a
// template using the next one twice, over and over) can exhaust the time or memory of a start.
#pragma once

#include "platform/io/json.h"

namespace platform {

// Bounds on one scene or template load; a file past any of them is refused with one message.
struct ContentLimits {
  int maxObjects = 100000;      // objects one file expands to, template instances included
  int maxTemplateNesting = 16;  // templates instantiated inside templates
  int maxDepth = 100;           // levels of the object hierarchy, templates included
  JsonLimits json;              // every file read
};

}  // namespace platform
