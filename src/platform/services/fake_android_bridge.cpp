/*
 * Plays an Android bridge in memory for tests. The bridge and the activity handles it gives out
 * share one state, so calls made on a handle show up in the bridge's log, and a failure set later
 * reaches older handles too.
 */
#include "platform/services/fake_android_bridge.h"

#include <algorithm>
#include <utility>

namespace platform::services {

namespace {

// An activity handle of the fake bridge; counts itself while alive.
class FakeActivity : public AndroidObject {
 public:
  // A template because the bridge's State is private and can't be named here. keep_ takes the
  // pointer last, after the addresses have been read through it, and keeps them valid even if the
  // bridge goes first.
  template <class State>
  explicit FakeActivity(std::shared_ptr<State> state)
      : calls_(&state->calls),
        live_(&state->liveHandles),
        failure_(&state->failure),
        keep_(std::move(state)) {
    ++*live_;
  }
  ~FakeActivity() override { --*live_; }
  void Call(const std::string& method, const std::vector<AndroidArg>& args) override {
    // Checked first, so a call that throws is not logged.
    if (*failure_) throw AndroidBridgeError(**failure_);
    calls_->push_back(AndroidCall{method, args, false});
  }

 private:
  std::vector<AndroidCall>* calls_;
  int* live_;
  std::optional<std::string>* failure_;
  std::shared_ptr<void> keep_;
};

}  // namespace

FakeAndroidBridge::FakeAndroidBridge() : state_(std::make_shared<State>()) {}

int FakeAndroidBridge::GetStaticIntField(const std::string& className,
                                         const std::string& fieldName) {
  // Recorded before the failure check, so a read that throws still shows up.
  fieldReads_.push_back(className + "." + fieldName);
  if (state_->failure) throw AndroidBridgeError(*state_->failure);
  if (className == kBuildVersionClass && fieldName == kSdkIntField) return sdkLevel;
  throw AndroidBridgeError("no static int field " + className + "." + fieldName);
}

std::shared_ptr<AndroidObject> FakeAndroidBridge::CurrentActivity() {
  if (state_->failure) throw AndroidBridgeError(*state_->failure);
  return std::make_shared<FakeActivity>(state_);
}

std::size_t FakeAndroidBridge::PermissionRequestCount() const {
  return static_cast<std::size_t>(
      std::count_if(state_->calls.begin(), state_->calls.end(),
                    [](const AndroidCall& c) { return c.method == "requestPermissions"; }));
}

}  // namespace platform::services
