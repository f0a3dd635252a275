/*
 * Registers OrignalPos with the class builder under exactly that spelling.
 */
#include "game/cleaning/pick_object_pos_handler.h"

#include "platform/content/registry.h"

void PickObjectPosHandler::Describe(platform::ClassBuilder<PickObjectPosHandler>& b) {
  b.Field("OrignalPos", &PickObjectPosHandler::OrignalPos);
}
