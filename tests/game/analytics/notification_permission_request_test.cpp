// The notification permission: asked on Android 13 and later only, once per install, through the
// engine's Android bridge, whose failures are logged and never stop the game.
#include "game/analytics/notification_permission_request.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "common/game_world.h"
#include "common/table_rows.h"
#include "platform/app/application.h"
#include "platform/prefs/prefs.h"
#include "platform/services/android_bridge.h"
#include "platform/services/fake_android_bridge.h"

namespace {

using platform::LogLevel;
using platform::services::AndroidBridgeSlot;
using platform::services::FakeAndroidBridge;

// Shared world of these tests: an Android platform, in-memory preferences and a scripted bridge in
// the engine's context slot. A test sets up the bridge first, then calls StartOnce and reads back
// what the bridge recorded and what was stored.
class PermissionWorld : public crewtest::GameWorld {
 protected:
  PermissionWorld() {
    engine->SetPrefs(platform::Prefs::OpenInMemory(engine->GetLog()));
    engine->App().SetPlatform(platform::RuntimePlatform::Android);
    engine->Context<AndroidBridgeSlot>().bridge = bridge;
  }
  // A new component runs its first frame (as every start of the app does).
  void StartOnce() {
    // Every call adds another component on a new object while the preferences stay, so calling
    // this again stands for a later launch of the same install.
    engine->CreateObject("Permission").AddComponent<NotificationPermissionRequest>();
    engine->Tick(1.0f / 60.0f);
  }
  // Gives 0 both for a key that was never written and for a stored 0.
  int Asked() { return engine->GetPrefs()->GetInt(NotificationPermissionRequest::kAskedPref, 0); }

  // Member initialisers run before the constructor body, so the bridge exists by the time the body
  // puts it in the slot.
  std::shared_ptr<FakeAndroidBridge> bridge = std::make_shared<FakeAndroidBridge>();
};

// One device and what is expected of it. Field reads and requests are counted apart: Api32 expects
// one read and no request, since the level has to be read to be found too low.
struct PermissionRow {
  const char* name;
  bool android;
  int sdkLevel;
  std::size_t fieldReads;
  std::size_t requests;
};
using crewtest::PrintTo;

class PermissionByLevel : public PermissionWorld,
                          public ::testing::WithParamInterface<PermissionRow> {};

TEST_P(PermissionByLevel, OnlyAndroid13AndLaterIsAsked) {
  const PermissionRow& row = GetParam();
  // Replaces the platform the fixture chose, so it has to come before StartOnce. The NotAndroid
  // row keeps level 33 and still expects no field read: the platform alone rules it out.
  engine->App().SetPlatform(row.android ? platform::RuntimePlatform::Android
                                        : platform::RuntimePlatform::LinuxPlayer);
  bridge->sdkLevel = row.sdkLevel;
  StartOnce();
  EXPECT_EQ(bridge->FieldReads().size(), row.fieldReads);
  EXPECT_EQ(bridge->PermissionRequestCount(), row.requests);
  // The mark is stored only along with a request, so a device below 33 keeps 0 and is not counted
  // as asked.
  EXPECT_EQ(Asked(), row.requests > 0 ? 1 : 0);
  EXPECT_EQ(bridge->LiveHandles(), 0) << "the activity handle is released";
}

INSTANTIATE_TEST_SUITE_P(Table, PermissionByLevel,
                         ::testing::Values(PermissionRow{"NotAndroid", false, 33, 0, 0},
                                           PermissionRow{"Api32", true, 32, 1, 0},
                                           PermissionRow{"Api33", true, 33, 1, 1},
                                           PermissionRow{"Api34", true, 34, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermissionWorld, TheRequestNamesThePermissionWithCodeZeroAndIsMadeOncePerInstall) {
  StartOnce();
  // Stops the test here if the count is wrong, since the lines below index into the list.
  ASSERT_EQ(bridge->Calls().size(), 1u);
  EXPECT_EQ(bridge->Calls()[0].method, "requestPermissions");
  ASSERT_EQ(bridge->Calls()[0].args.size(), 2u);
  EXPECT_EQ(std::get<std::vector<std::string>>(bridge->Calls()[0].args[0]),
            std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
  EXPECT_EQ(std::get<int>(bridge->Calls()[0].args[1]), 0);
  StartOnce();
  StartOnce();
  EXPECT_EQ(bridge->PermissionRequestCount(), 1u);
  EXPECT_EQ(bridge->FieldReads().size(), 1u) << "once asked, the level is not even read";
}

// A failing bridge ends the step with an error in the log; nothing is remembered, so the next
// start asks again.
TEST_F(PermissionWorld, ABridgeFailureIsLoggedAndTheNextStartTriesAgain) {
  // The failure has to be set before the start, which is when the bridge is used.
  bridge->SetFailure("activity gone");
  StartOnce();
  EXPECT_TRUE(Log().Contains("activity gone", LogLevel::Error));
  EXPECT_EQ(Asked(), 0);
  bridge->SetFailure(std::nullopt);
  StartOnce();
  // The total over both starts is 1, so the failed one added no request.
  EXPECT_EQ(bridge->PermissionRequestCount(), 1u);
  EXPECT_EQ(Asked(), 1);
}

// The platform is still Android from the fixture, so here it is the bridge in the slot, not the
// platform check, that prevents the request.
TEST_F(PermissionWorld, TheDesktopBridgeIsNotAndroidSoNothingIsAsked) {
  auto desktop = std::make_shared<platform::services::DesktopAndroidBridge>();
  engine->Context<AndroidBridgeSlot>().bridge = desktop;
  StartOnce();
  EXPECT_TRUE(desktop->Calls().empty());
  EXPECT_EQ(Asked(), 0);
}

}  // namespace
