// Application services: open an address, quit, frame rate and sleep settings, the platform and
// device facts (system, memory, reachability) and the device's unique identifier.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

// The platform the game runs on.
enum class RuntimePlatform { LinuxPlayer, Android, WindowsPlayer, OSXPlayer };

// How the device reaches the internet.
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

// Special values of Application::sleepTimeout.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// Hands an address to the system; returns false when it refused or failed.
using UrlOpener = std::function<bool(const std::string& url)>;

// True for an address the system browser may be given: http:// or https://, a host, and no
// spaces or control characters. Anything else (a leading '-', file://, ...) is refused.
bool IsOpenableUrl(std::string_view url);

// Opens addresses with `program url` (default xdg-open), started through posix_spawnp with an
// argument vector, stdin and stdout on /dev/null, the child reaped in the background. Refuses,
// with an error in the log, anything IsOpenableUrl rejects.
UrlOpener SystemUrlOpener(Log& log, std::string program = "xdg-open");

// The application services of one game run.
class Application {
 public:
  explicit Application(Log& log) : log_(log) {}

  // Records the address, then hands it to the opener (none: only recorded, as in headless runs).
  void OpenUrl(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  int targetFrameRate = -1;                        // -1: the platform's default
  int sleepTimeout = SleepTimeout::SystemSetting;  // seconds, or a SleepTimeout value

  RuntimePlatform Platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
  bool IsAndroid() const { return platform_ == RuntimePlatform::Android; }

  // Operating system name and release, e.g. "Linux 6.1.0-18-amd64".
  std::string SystemVersion() const;

  // Desktop: local network when some interface other than loopback is up, else not reachable.
  NetworkReachability InternetReachability() const;
  void SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    reachabilityOverride_ = reachability;
  }

  // Physical memory in megabytes.
  int SystemMemorySizeMB() const;
  void SetSystemMemoryOverride(std::optional<int> megabytes) { memoryOverride_ = megabytes; }

  // 32 lower-case hex digits, made once and kept in the data folder's "device-id" file (in memory
  // only when no folder is set). Never write it to any log.
  const std::string& DeviceUniqueIdentifier();
  // Set before the identifier is first read; a later change reads the id of the new folder.
  void SetDataFolder(std::filesystem::path folder);

 private:
  Log& log_;
  UrlOpener opener_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  std::optional<NetworkReachability> reachabilityOverride_;
  std::optional<int> memoryOverride_;
  std::filesystem::path dataFolder_;
  std::string deviceId_;
};

}  // namespace platform
