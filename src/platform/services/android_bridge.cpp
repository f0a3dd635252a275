/*
 * Permission requests go out as a method call on the current activity, and the desktop bridge
 * offers the same interface away from Android. The activity handles it gives out write to one list
 * shared with the bridge, so the recorded calls outlast the handle that made them.
 */
#include "platform/services/android_bridge.h"

namespace platform::services {
namespace {

// The desktop stand-in for the activity: records each call as refused.
class DesktopActivity : public AndroidObject {
 public:
  explicit DesktopActivity(std::shared_ptr<std::vector<AndroidCall>> calls)
      : calls_(std::move(calls)) {}
  void Call(const std::string& method, const std::vector<AndroidArg>& args) override {
    calls_->push_back(AndroidCall{method, args, true});
  }

 private:
  std::shared_ptr<std::vector<AndroidCall>> calls_;
};

}  // namespace

void AndroidBridge::RequestPermissions(const std::vector<std::string>& permissions,
                                       int requestCode) {
  std::shared_ptr<AndroidObject> activity = CurrentActivity();
  // A null handle means there is no activity to ask, so the request stops here instead of
  // dereferencing it.
  if (!activity) throw AndroidBridgeError("no current Android activity");
  activity->Call("requestPermissions", {permissions, requestCode});
}

DesktopAndroidBridge::DesktopAndroidBridge()
    : calls_(std::make_shared<std::vector<AndroidCall>>()) {}

int DesktopAndroidBridge::GetStaticIntField(const std::string&, const std::string&) {
  return 0;
}

std::shared_ptr<AndroidObject> DesktopAndroidBridge::CurrentActivity() {
  return std::make_shared<DesktopActivity>(calls_);
}

}  // namespace platform::services
