/*
 * Asks for the notification permission from Start, after checking the platform, the stored flag
 * and the SDK level in that order. The helpers throw when there is no bridge, and Start turns such
 * failures into a log entry.
 */
#include "game/analytics/notification_permission_request.h"

#include <exception>
#include <string>

#include "platform/app/application.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/services/android_bridge.h"

namespace {

// Returns a pointer that the slot still owns, or null when the slot is empty.
platform::services::AndroidBridge* BridgeOf(platform::Engine& engine) {
  return engine.Context<platform::services::AndroidBridgeSlot>().bridge.get();
}

}  // namespace

void NotificationPermissionRequest::Start() {
  platform::Engine& engine = GetEngine();
  platform::services::AndroidBridge* bridge = BridgeOf(engine);
  // Android by the engine's platform, with a bridge that reaches Android.
  if (!engine.App().IsAndroid() || bridge == nullptr || !bridge->IsAndroid()) return;
  platform::Prefs* prefs = engine.GetPrefs();
  // Without a preferences store nothing is remembered, so each start that gets this far asks
  // again.
  if (prefs != nullptr && prefs->GetInt(kAskedPref, 0) != 0) return;
  try {
    // Returns without setting the flag, so a device later upgraded to a newer Android is still
    // asked.
    if (!IsAndroid13OrAbove()) return;
    RequestNotificationPermission();
  } catch (const std::exception& e) {
    // Not remembered: the next start asks again.
    GetLog().Error(std::string("The notification permission could not be requested: ") + e.what());
    return;
  }
  // Reached only once the request was made without an exception; the flag records the asking, not
  // the player's answer.
  if (prefs != nullptr) {
    prefs->SetInt(kAskedPref, 1);
    prefs->Save();
  }
}

int NotificationPermissionRequest::GetAndroidSdkVersion() {
  platform::services::AndroidBridge* bridge = BridgeOf(GetEngine());
  if (bridge == nullptr) throw platform::services::AndroidBridgeError("no Android bridge");
  return bridge->SdkLevel();
}

bool NotificationPermissionRequest::IsAndroid13OrAbove() {
  // Level 32 gives false and 33 gives true.
  return GetAndroidSdkVersion() > 32;
}

void NotificationPermissionRequest::RequestNotificationPermission() {
  platform::services::AndroidBridge* bridge = BridgeOf(GetEngine());
  if (bridge == nullptr) throw platform::services::AndroidBridgeError("no Android bridge");
  bridge->RequestPermissions({kPermission}, kRequestCode);
}

// No fields: the scene sets nothing on it.
void NotificationPermissionRequest::Describe(
    platform::ClassBuilder<NotificationPermissionRequest>& b) {
  (void)b;
}
