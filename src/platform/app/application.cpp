/*
 * Answers the game's questions about the machine it runs on and opens web addresses in an outside
 * program. Addresses pass through IsOpenableUrl() before SystemUrlOpener() starts the program. The
 * device id is kept in memory and, when a data folder is set, in a file there, so SetDataFolder()
 * must come before the first request for an id that is to last between runs. Overrides for
 * reachability and memory size, when set, take precedence over the system's answers.
 */
#include "platform/app/application.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/app/spawn.h"
#include "platform/log.h"


namespace platform {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr std::size_t kDeviceIdLength = 32;
constexpr const char* kDeviceIdFile = "device-id";

// The prefix must be in lower case already, as only the text's characters are lowered. The cast
// matters because tolower is undefined for negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool IsDeviceId(std::string_view text) {
  if (text.size() != kDeviceIdLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NewDeviceId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(kDeviceIdLength);
  while (id.size() < kDeviceIdLength) {
    // Each draw supplies 32 bits, that is eight hex digits, lowest first, so four draws fill the
    // id.
    std::uint32_t bits = device();
    for (int i = 0; i < 8; ++i, bits >>= 4) id += kHex[bits & 0xf];
  }
  return id;
}

std::string ReadDeviceId(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  if (!in || !std::getline(in, text)) return {};
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  // A damaged or foreign line counts the same as a missing file: the caller gets an empty string
  // and makes a new id.
  return IsDeviceId(text) ? text : std::string{};
}

// Writes the id next to its final place, flushes it and renames it over; errno on failure.
int WriteDeviceId(const std::filesystem::path& file, const std::string& id) {
  // In the same folder, so that the rename stays within one file system and replaces the old file
  // in one go.
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  const std::string line = id + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  // A short write need not set errno, so EIO stands in when it is zero.
  int error = written ? 0 : (errno != 0 ? errno : EIO);
  // Flushed before the rename; otherwise a crash could leave the final name pointing at a file
  // without its contents.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else {
    return false;
  }
  if (url.size() <= hostStart || url.size() > kMaxUrlLength || url[hostStart] == '/') return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters, spaces and DEL are refused; bytes above 0x7f pass.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

// The returned function keeps a reference to log, which must outlive it. Its true means that the
// program was started, not that a page was shown.
UrlOpener SystemUrlOpener(Log& log, std::string program) {
  return [&log, program = std::move(program)](const std::string& url) -> bool {
    if (!IsOpenableUrl(url)) {
      log.Error("Refused to open \"" + PrintableText(url) +
                "\": only http and https addresses open");
      return false;
    }
    int rc = 0;
    const pid_t child = SpawnProgram(program, url, rc);
    if (child == 0) {
      log.Error("Could not start " + program + ": " + std::strerror(rc));
      return false;
    }
    if (!ReapInBackground(child)) {
      log.Warning("Could not start a thread to reap " + program + "; it stays a zombie");
    }
    log.Info("Opened " + url);
    return true;
  };
}

void Application::OpenUrl(const std::string& url) {
  // Recorded before the opener runs, so the list also holds addresses that were refused or had no
  // opener.
  openedUrls_.push_back(url);
  if (opener_) opener_(url);
}

std::string Application::SystemVersion() const {
  utsname info{};
  if (::uname(&info) != 0) return "Unknown";
  return std::string(info.sysname) + " " + info.release;
}

NetworkReachability Application::InternetReachability() const {
  if (reachabilityOverride_) return *reachabilityOverride_;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
    // getifaddrs lists interfaces without an address too, with a null pointer here.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    // One interface that is up, running and not loopback is enough. No traffic is sent, so this
    // tells of a network link, not of a working way to the internet.
    reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable;
}

int Application::SystemMemorySizeMB() const {
  if (memoryOverride_) return *memoryOverride_;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can overflow a 32-bit long: 4194304 pages of
  // 4096 bytes make 16384 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}

void Application::SetDataFolder(std::filesystem::path folder) {
  dataFolder_ = std::move(folder);
  // Forgets the cached id, so the next request looks in the new folder.
  deviceId_.clear();
}

const std::string& Application::DeviceUniqueIdentifier() {
  if (!deviceId_.empty()) return deviceId_;
  if (dataFolder_.empty()) {
    deviceId_ = NewDeviceId();
    return deviceId_;
  }
  const std::filesystem::path file = dataFolder_ / kDeviceIdFile;
  deviceId_ = ReadDeviceId(file);
  if (!deviceId_.empty()) return deviceId_;
  deviceId_ = NewDeviceId();
  // An error here needs no handling of its own: without the folder, the write below fails and is
  // reported.
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder_, ignored);
  // A failed write costs only the persistence; the new id still holds for the rest of this run.
  if (const int error = WriteDeviceId(file, deviceId_); error != 0) {
    log_.Warning("Could not store the device id in " + dataFolder_.string() + ": " +
                 std::strerror(error) + "; a new one is made on every run");
  }
  return deviceId_;
}

}  // namespace platform
