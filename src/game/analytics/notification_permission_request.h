// NotificationPermissionRequest: asks Android for the permission to show notifications on the
// systems that need it (Android 13, API level 33, and later), once per install.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"

// Scene component; acts on its first frame, through the engine's Android bridge
// (platform::services::AndroidBridgeSlot).
class NotificationPermissionRequest : public platform::Component {
 public:
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  static constexpr int kRequestCode = 0;
  // Set to 1 once the permission was asked for: the system is asked once per install.
  static constexpr const char* kAskedPref = "NotificationPermissionAsked";

  // On Android, with the permission not asked for yet, reads the SDK level and asks on 33 or
  // later. A failing bridge is logged as an error and the step ends.
  void Start() override;

  // android.os.Build$VERSION.SDK_INT through the bridge (which may throw).
  int GetAndroidSdkVersion();
  bool IsAndroid13OrAbove();
  // activity.requestPermissions({kPermission}, kRequestCode) (which may throw).
  void RequestNotificationPermission();

  static void Describe(platform::ClassBuilder<NotificationPermissionRequest>& b);
};
