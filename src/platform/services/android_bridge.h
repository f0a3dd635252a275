// The bridge to the Android runtime (static fields, the current activity, method calls), and the
// desktop bridge that reports "not Android".
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform::services {

// An argument of a call into Android.
using AndroidArg = std::variant<int, std::string, std::vector<std::string>>;

// What the bridge throws when a read or a call fails.
class AndroidBridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A handle to an Android object; it is released when the last copy of its pointer goes.
class AndroidObject {
 public:
  virtual ~AndroidObject() = default;
  virtual void Call(const std::string& method, const std::vector<AndroidArg>& args) = 0;
};

// Access to the Android runtime. Reads and calls may throw AndroidBridgeError.
class AndroidBridge {
 public:
  static constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";
  static constexpr const char* kSdkIntField = "SDK_INT";
  static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

  virtual ~AndroidBridge() = default;
  virtual bool IsAndroid() const = 0;
  virtual int GetStaticIntField(const std::string& className, const std::string& fieldName) = 0;
  virtual std::shared_ptr<AndroidObject> CurrentActivity() = 0;

  // android.os.Build$VERSION.SDK_INT.
  int SdkLevel() { return GetStaticIntField(kBuildVersionClass, kSdkIntField); }
  // activity.requestPermissions(permissions, requestCode); the activity handle is released after.
  void RequestPermissions(const std::vector<std::string>& permissions, int requestCode);
};

// A call made through a bridge, as recorded by the desktop and fake bridges.
struct AndroidCall {
  std::string method;
  std::vector<AndroidArg> args;
  bool refused = false;
};

// The desktop bridge: not Android, every static int reads 0, and calls on the activity do
// nothing but are recorded as refused.
class DesktopAndroidBridge : public AndroidBridge {
 public:
  DesktopAndroidBridge();
  bool IsAndroid() const override { return false; }
  int GetStaticIntField(const std::string& className, const std::string& fieldName) override;
  std::shared_ptr<AndroidObject> CurrentActivity() override;
  const std::vector<AndroidCall>& Calls() const { return *calls_; }

 private:
  std::shared_ptr<std::vector<AndroidCall>> calls_;
};

// The Android bridge of one engine, as engine.Context<AndroidBridgeSlot>(): the desktop bridge
// until an Android host or a test sets another.
struct AndroidBridgeSlot {
  std::shared_ptr<AndroidBridge> bridge = std::make_shared<DesktopAndroidBridge>();
};

}  // namespace platform::services
