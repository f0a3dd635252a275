/*
 * Checks the fake Android bridge in both its modes. At first it answers from its settings and
 * records field reads and calls; once a failure is set, the same requests throw.
 */
#include "platform/services/fake_android_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace platform::services {
namespace {

TEST(AndroidBridgeTest, FakeReadsTheSdkLevelAndRecordsThePermissionRequest) {
  FakeAndroidBridge bridge;
  bridge.sdkLevel = 32;
  EXPECT_EQ(bridge.SdkLevel(), 32);
  // The level is read through a static field, so the read is recorded under the full field name.
  EXPECT_EQ(bridge.FieldReads(), (std::vector<std::string>{"android.os.Build$VERSION.SDK_INT"}));

  bridge.RequestPermissions({AndroidBridge::kPostNotifications}, 0);
  ASSERT_EQ(bridge.PermissionRequestCount(), 1u);
  const AndroidCall& call = bridge.Calls()[0];
  EXPECT_FALSE(call.refused);
  // The arguments are kept in call order: the permission list, then the request code.
  ASSERT_EQ(call.args.size(), 2u);
  EXPECT_EQ(std::get<std::vector<std::string>>(call.args[0]),
            (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
  EXPECT_EQ(std::get<int>(call.args[1]), 0);
  EXPECT_EQ(bridge.LiveHandles(), 0);  // the activity handle was released

  // From here on reads and requests both throw, including a direct field read.
  bridge.SetFailure("no JVM");
  EXPECT_THROW(bridge.SdkLevel(), AndroidBridgeError);
  EXPECT_THROW(bridge.RequestPermissions({AndroidBridge::kPostNotifications}, 0),
               AndroidBridgeError);
  EXPECT_THROW(bridge.GetStaticIntField("android.os.Build", "MODEL"), AndroidBridgeError);
}

}  // namespace
}  // namespace platform::services
