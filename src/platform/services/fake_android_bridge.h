// A stand-in for the Android bridge with a settable SDK level that records reads and calls.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/android_bridge.h"

namespace platform::services {

// An Android bridge with a settable SDK level that records reads and calls.
class FakeAndroidBridge : public AndroidBridge {
 public:
  FakeAndroidBridge();

  bool isAndroid = true;
  int sdkLevel = 33;
  // Set: every read and call (also on activities already handed out) throws AndroidBridgeError.
  void SetFailure(std::optional<std::string> message) { state_->failure = std::move(message); }

  bool IsAndroid() const override { return isAndroid; }
  // Knows only Build$VERSION.SDK_INT; other fields throw.
  int GetStaticIntField(const std::string& className, const std::string& fieldName) override;
  std::shared_ptr<AndroidObject> CurrentActivity() override;

  // "class.field" per static read.
  const std::vector<std::string>& FieldReads() const { return fieldReads_; }
  const std::vector<AndroidCall>& Calls() const { return state_->calls; }
  // requestPermissions calls made on the activity.
  std::size_t PermissionRequestCount() const;
  // Activity handles not yet released.
  int LiveHandles() const { return state_->liveHandles; }

 private:
  struct State {
    std::vector<AndroidCall> calls;
    int liveHandles = 0;
    std::optional<std::string> failure;
  };
  std::shared_ptr<State> state_;
  std::vector<std::string> fieldReads_;
};

}  // namespace platform::services
