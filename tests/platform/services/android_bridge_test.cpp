/*
 * Checks that off Android the bridge reports SDK level 0 and answers a permission request by
 * recording it as refused, without throwing.
 */
#include "platform/services/android_bridge.h"

#include <gtest/gtest.h>

namespace platform::services {
namespace {

TEST(AndroidBridgeTest, DesktopBridgeIsNotAndroidAndRefusesRequests) {
  DesktopAndroidBridge bridge;
  EXPECT_FALSE(bridge.IsAndroid());
  EXPECT_EQ(bridge.SdkLevel(), 0);
  bridge.RequestPermissions({AndroidBridge::kPostNotifications}, 0);
  ASSERT_EQ(bridge.Calls().size(), 1u);
  EXPECT_EQ(bridge.Calls()[0].method, "requestPermissions");
  EXPECT_TRUE(bridge.Calls()[0].refused);
}

}  // namespace
}  // namespace platform::services
