#include "game/store/store_handler_script.h"

#include "platform/content/registry.h"

// The page has no catalogue to lay out yet (see the header).
void StoreHandlerScript::Init() {}

void StoreHandlerScript::Describe(platform::ClassBuilder<StoreHandlerScript>& b) {
  b.Method("Init", &StoreHandlerScript::Init);
}
