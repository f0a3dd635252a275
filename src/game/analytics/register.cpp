#include "game/register.h"

#include "game/analytics/logger.h"
#include "platform/content/registry.h"

void RegisterAnalyticsArea(platform::ComponentRegistry& registry) {
  registry.Register<LogSettings>("LogSettings");
}
