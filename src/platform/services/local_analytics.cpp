#include "platform/services/local_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/app/main_thread.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/log.h"

namespace platform::services {
namespace {

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// The offset just past the last newline in the first size bytes of fd (0 when there is none),
// read backwards in blocks.
off_t EndOfLastLine(int fd, off_t size) {
  char block[4096];
  off_t end = size;
  while (end > 0) {
    const off_t start = end > static_cast<off_t>(sizeof block) ? end - sizeof block : 0;
    const ssize_t n = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
    if (n <= 0) return -1;
    for (ssize_t i = n; i > 0; --i) {
      if (block[i - 1] == '\n') return start + i;
    }
    end = start;
  }
  return 0;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::string dataFolder, Log& log, MainThreadQueue* mainThread)
    : log_(log), mainThread_(mainThread) {
  if (!dataFolder.empty()) {
    path_ = PathCombine(dataFolder, kFileName);
    rotatedPath_ = PathCombine(dataFolder, kRotatedFileName);
    CutTornLine();
  }
}

LocalAnalytics::~LocalAnalytics() {
  CloseFile();
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
  if (!onResult) return;
  auto answer = [onResult = std::move(onResult)] { onResult(DependencyStatus::Available); };
  if (mainThread_ != nullptr) {
    mainThread_->Post(std::move(answer));
  } else {
    answer();
  }
}

void LocalAnalytics::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void LocalAnalytics::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& parameters) {
  if (!collectionEnabled_ || stopped_) return;
  if (path_.empty()) {
    if (!toldNoFolder_) {
      toldNoFolder_ = true;
      log_.Warning("Analytics events are not recorded: this run has no data folder");
    }
    return;
  }
  std::string line = EventLine(name, parameters, std::chrono::system_clock::now());
  line.push_back('\n');
  Append(std::move(line));
}

void LocalAnalytics::ResetAnalyticsData() {
  CloseFile();
  stopped_ = false;  // whatever was torn goes with the files
  if (path_.empty()) return;
  if (!DeleteFile(path_) || !DeleteFile(rotatedPath_)) {
    log_.Error("The recorded analytics events could not be removed from '" + path_ + "'");
  }
}

std::string LocalAnalytics::EventLine(const std::string& name,
                                      const std::vector<AnalyticsParameter>& parameters,
                                      std::chrono::system_clock::time_point when) {
  Json params = Json::object();
  for (const AnalyticsParameter& p : parameters) {
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  }
  Json line = Json::object();
  line["name"] = name;
  line["params"] = std::move(params);
  line["time"] = IsoTime(when);
  // Bytes that are not UTF-8 (a name from a broken scene) become U+FFFD rather than fail.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string LocalAnalytics::IsoTime(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  long millis = static_cast<long>(ms % 1000);
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char out[48];
  std::snprintf(out, sizeof out, "%.*s.%03ldZ", static_cast<int>(n), text, millis);
  return out;
}

// A line without its newline can only be the tail of a write that a crash cut short (or of a
// file some other program touched): it goes, the complete lines before it stay.
void LocalAnalytics::CutTornLine() {
  const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;  // no file yet
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
      const off_t keep = EndOfLastLine(fd, st.st_size);
      if (keep >= 0 && ::ftruncate(fd, keep) == 0) {
        log_.Warning("The last analytics line in '" + path_ + "' was incomplete (" +
                     std::to_string(st.st_size - keep) + " bytes) and was cut off");
      } else {
        log_.Error("The incomplete last analytics line in '" + path_ +
                   "' could not be cut off: " + ErrnoText(errno));
      }
    }
  }
  ::close(fd);
}

bool LocalAnalytics::OpenFile() {
  if (fd_ >= 0) return true;
  int fd;
  do {
    fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    ReportFailure("cannot open '" + path_ + "': " + ErrnoText(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    ReportFailure("'" + path_ + "' is not a regular file");
    return false;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

void LocalAnalytics::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void LocalAnalytics::Append(std::string line) {
  if (!OpenFile()) return;
  if (size_ > 0 && size_ + line.size() > kMaxBytes) {
    CloseFile();
    // Should the rename fail, the line still goes to the full file rather than be lost.
    (void)RotateWhenFull(path_, rotatedPath_, kMaxBytes, line.size());
    if (!OpenFile()) return;
  }
  ssize_t n;
  do {
    n = ::write(fd_, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(line.size())) {
    size_ += line.size();
    failing_ = false;
    return;
  }
  const int err = n < 0 ? errno : ENOSPC;
  // Half a line is worse than none: cut the file back to where this line began. Should even that
  // fail, nothing more is written in this run, so the torn line stays last for the next start to
  // cut off (a line appended to it would make one broken line inside the file).
  if (n > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
    CloseFile();
    stopped_ = true;
  }
  ReportFailure("cannot append to '" + path_ + "': " + ErrnoText(err));
}

void LocalAnalytics::ReportFailure(const std::string& message) {
  if (failing_) return;
  failing_ = true;
  log_.Error("An analytics event was lost: " + message);
}

}  // namespace platform::services
