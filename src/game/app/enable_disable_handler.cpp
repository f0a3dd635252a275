/*
 * Binds the four call lists to field names, so a scene can fill what the lifecycle overrides then
 * invoke.
 */
#include "game/app/enable_disable_handler.h"

#include "platform/content/registry.h"

void Enable_Disable_Handler::Describe(platform::ClassBuilder<Enable_Disable_Handler>& b) {
  b.Field("start", &Enable_Disable_Handler::start)
      .Field("onEnable", &Enable_Disable_Handler::onEnable)
      .Field("onDisable", &Enable_Disable_Handler::onDisable)
      .Field("onDestroy", &Enable_Disable_Handler::onDestroy);
}
