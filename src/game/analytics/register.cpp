/*
 * Adds the analytics area's scene components to the registry under their names; Logger is left out
 * because it is a static helper, not a component.
 */
#include "game/register.h"

#include "game/analytics/fb_analytics.h"
#include "game/analytics/fcm.h"
#include "game/analytics/logger.h"
#include "game/analytics/notification_permission_request.h"
#include "platform/content/registry.h"

void RegisterAnalyticsArea(platform::ComponentRegistry& registry) {
  registry.Register<LogSettings>("LogSettings");
  registry.Register<FbAnalytics>("FbAnalytics");
  registry.Register<FCM>("FCM");
  registry.Register<NotificationPermissionRequest>("NotificationPermissionRequest");
}
