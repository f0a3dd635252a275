/*
 * File access on top of POSIX calls, with failures returned as IoResult messages, empty optionals
 * or false. The small helpers at the top retry calls that a signal interrupts, and the public
 * functions build on them. WriteFileAtomic is the central path: it checks the target, writes a
 * temporary file beside it, flushes that, renames it over the target and flushes the folder.
 * RemoveStaleTemporaries later finds leftovers by the same TempPrefix, so the two must agree on
 * the name format. IsInsideFolder compares paths only after ResolvePath has followed their links.
 */
#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// The error number comes in as an argument so that errno is read at the call, before building the
// message can change it.
IoResult Failure(std::string_view what, const std::string& path, int err) {
  return IoResult::Fail(std::string(what) + " '" + path + "': " + ErrnoText(err));
}

// Writes all bytes, retrying short writes and interrupted calls. Returns 0 or an errno value.
int WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take only part of the data: if 4 of 10 bytes went out, the next round starts at
    // byte 4 with 6 left.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

int FsyncRetry(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// The mode matters only with O_CREAT. On failure errno is still that of the last open, so callers
// can report it.
int OpenRetry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// What a file that is not a regular file is, for messages.
const char* KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The part after the last slash, or the whole path when it has none.
std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.tmp.": how the temporary files of a write to path begin.
std::string TempPrefix(const std::string& path) {
  std::string prefix = ".";
  prefix += NameOf(path);
  prefix += ".tmp.";
  return prefix;
}

// Flushes a folder's entries (renames, creations) to disk. Some file systems cannot flush a
// folder and say so with EINVAL; there is nothing more to do on those.
int FsyncFolder(const std::string& folder) {
  const int fd = OpenRetry(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = FsyncRetry(fd);
  if (err == EINVAL) err = 0;
  ::close(fd);
  return err;
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". A leading slash leaves no trace either,
// which is why ResolvePath makes the path absolute first.
std::deque<std::string> SplitPath(const std::string& path) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto end = slash == std::string::npos ? path.size() : slash;
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::string JoinPath(const std::vector<std::string>& parts) {
  if (parts.empty()) return "/";
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out;
}

// Resolves a path the way the kernel walks it: symlinks are followed (dangling ones too, so a
// link pointing outside cannot be used to create a file there), ".." goes to the parent of the
// resolved folder, and parts that do not exist yet are taken by name. Nothing on a loop.
std::optional<std::vector<std::string>> ResolvePath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string absolute = path;
  if (absolute.front() != '/') {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) return std::nullopt;
    absolute = cwd.string() + "/" + path;
  }
  std::deque<std::string> pending = SplitPath(absolute);
  std::vector<std::string> resolved;
  int linksFollowed = 0;
  while (!pending.empty()) {
    std::string name = std::move(pending.front());
    pending.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      // At the root there is nothing to remove, so ".." stays there.
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    resolved.push_back(std::move(name));
    const std::string current = JoinPath(resolved);
    struct stat st {};
    // A part that cannot be examined, such as one that does not exist yet, is kept by name like an
    // ordinary file or folder.
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    // A link that leads back to itself would refill pending forever; the count ends that after 40
    // links.
    if (++linksFollowed > 40) return std::nullopt;
    std::error_code ec;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return std::nullopt;
    // The link's own name gives way to its target. With /a/link pointing to "../b/c", resolved
    // goes back to "a", and the queued parts "..", "b", "c" lead to /b/c.
    resolved.pop_back();
    const std::string targetText = target.string();
    // An absolute target starts again from the root instead of the link's folder.
    if (!targetText.empty() && targetText.front() == '/') resolved.clear();
    auto targetParts = SplitPath(targetText);
    pending.insert(pending.begin(), targetParts.begin(), targetParts.end());
  }
  return resolved;
}

}  // namespace

// The first source that applies wins: the command line, XDG_DATA_HOME if it is an absolute path,
// HOME if not empty, then a folder relative to the working directory. The path is returned even if
// creating it failed; MakeFolder is the call that reports a cause.
std::string ResolveDataFolder(const std::string& cliDataDir) {
  std::string folder;
  if (!cliDataDir.empty()) {
    folder = cliDataDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    folder = PathCombine(xdg, "cleanup-crew");
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    folder = PathCombine(home, ".local/share/cleanup-crew");
  } else {
    folder = "cleanup-crew-data";
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

IoResult MakeFolder(const std::string& folder) {
  if (folder.empty()) return IoResult::Fail("no folder given");
  std::error_code ec;
  fs::create_directories(folder, ec);
  // What exists now decides the result, not the error code of the creation, which only serves to
  // explain a missing folder.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    const std::string cause = ec ? ec.message() : ErrnoText(errno);
    return IoResult::Fail("cannot create the folder '" + folder + "': " + cause);
  }
  if (!S_ISDIR(st.st_mode)) {
    return IoResult::Fail("'" + folder + "' is " + KindOf(st.st_mode) + ", not a folder");
  }
  return IoResult::Ok();
}

// Creates and removes a real file, since that also shows causes that permission bits do not, such
// as a read-only file system. The process id in the name keeps running processes from using each
// other's probe.
IoResult CheckFolderWritable(const std::string& folder) {
  const std::string probe =
      PathCombine(folder, ".write-check." + std::to_string(::getpid()) + ".tmp");
  int fd = OpenRetry(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0) {
    // A probe left by an earlier process with the same id.
    fd = OpenRetry(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) {
    return IoResult::Fail("cannot create files in the folder '" + folder +
                          "': " + ErrnoText(errno));
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return IoResult::Ok();
}

// Purely textual: "a/b/c" gives "a/b", "/a" gives "/", and a bare "a" gives ".", so the result can
// always be opened as a folder name.
std::string FolderOfPath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string PathCombine(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // An absolute second path replaces the first instead of being joined to it.
  if (b.front() == '/') return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a regular file counts and a dangling one does not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

IoResult CheckReadableFile(const std::string& path) {
  struct stat st {};
  if (path.empty()) return IoResult::Fail("no file name given");
  if (::stat(path.c_str(), &st) != 0) return Failure("cannot read", path, errno);
  if (!S_ISREG(st.st_mode)) {
    return IoResult::Fail("cannot read '" + path + "': it is " + KindOf(st.st_mode) +
                          ", not a regular file");
  }
  // O_NONBLOCK keeps the open from waiting for a writer should the path have become a FIFO since
  // the stat.
  const int fd = OpenRetry(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure("cannot read", path, errno);
  ::close(fd);
  return IoResult::Ok();
}

IoResult CheckReplaceableTarget(const std::string& path) {
  if (path.empty()) return IoResult::Fail("cannot write a file with an empty name");
  const std::string folder = FolderOfPath(path);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return Failure("cannot write", path, errno);
  if (!S_ISDIR(st.st_mode)) {
    return IoResult::Fail("cannot write '" + path + "': '" + folder + "' is not a folder");
  }
  // lstat looks at the link itself, so a symlink is accepted whatever it points to. The rename in
  // WriteFileAtomic then replaces the link, not the file behind it.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return IoResult::Ok();
    return Failure("cannot write", path, errno);
  }
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return IoResult::Ok();
  return IoResult::Fail("cannot write '" + path + "': it is " + KindOf(st.st_mode) +
                        ", not a regular file, and is not replaced");
}

std::optional<std::string> ReadAllText(const std::string& path) {
  const int fd = OpenRetry(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Asking the open descriptor instead of the path ties the check to the very file that is read
  // below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  // The size is only a hint for the allocation; the loop reads until end of file, so a file that
  // grows or shrinks meanwhile is still handled.
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// A file that is already gone counts as deleted.
bool DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

// Up to the rename, a failure removes the temporary file and leaves the old content in place. A
// failure to flush the folder comes after the rename, so the new content is already visible
// although an error is returned.
IoResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
  if (IoResult target = CheckReplaceableTarget(path); !target) return target;
  const std::string folder = FolderOfPath(path);
  // A hidden name beside the target, unique per process and call; O_EXCL never reuses a file.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  // Only a name already taken leads to another attempt, with a fresh counter value; other errors
  // would just repeat and end the loop.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string name = TempPrefix(path);
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter.fetch_add(1));
    temp = PathCombine(folder, name);
    fd = OpenRetry(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure("cannot create a temporary file for", path, errno);

  // Callers pass errno as an argument, which saves it before close and unlink here can overwrite
  // it.
  auto abandon = [&](std::string_view what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Failure(what, path, err);
  };
  if (int err = WriteAll(fd, bytes)) return abandon("cannot write", err);
  // The content must be on disk before the rename can be; otherwise a power cut could leave
  // the new name pointing at an empty file.
  if (int err = FsyncRetry(fd)) return abandon("cannot flush", err);
  const int closed = ::close(fd);
  // Marks the descriptor as gone, so that abandon does not close a number that may already belong
  // to another file.
  fd = -1;
  if (closed != 0 && errno != EINTR) return abandon("cannot close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace", errno);
  // The rename only survives a power cut once the folder itself is on disk.
  if (int err = FsyncFolder(folder)) return Failure("cannot flush the folder of", path, err);
  return IoResult::Ok();
}

std::size_t RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string prefix = TempPrefix(path);
  std::size_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(FolderOfPath(path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Matches at position 0 only, so names that merely contain the prefix are left alone.
    if (name.rfind(prefix, 0) != 0) continue;
    // ".<name>.tmp.<pid>.<n>": keep the files of a process that still runs.
    const std::string rest = name.substr(prefix.size());
    // For a target "save", the entry ".save.tmp.812.3" leaves the rest "812.3" and the process id
    // "812". A rest that does not start with a plain number was not made by WriteFileAtomic and is
    // kept.
    const std::string pid = rest.substr(0, rest.find('.'));
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // Files of this process may belong to a write in progress. For others, a folder under /proc
    // shows that the process still runs.
    if (pid == std::to_string(::getpid()) || fs::exists("/proc/" + pid, ec)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

// Empties and rewrites the file in place, without a temporary file or rename, so a failure part
// way leaves the old content lost. The folder entry is not flushed.
IoResult WriteFilePlainFsync(const std::string& path, std::string_view bytes) {
  const int fd = OpenRetry(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Failure("cannot open", path, errno);
  int err = WriteAll(fd, bytes);
  if (err == 0) err = FsyncRetry(fd);
  // close comes first in the condition so that it runs in every case, while an earlier write or
  // flush error keeps precedence over its own.
  if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  if (err != 0) return Failure("cannot write", path, err);
  return IoResult::Ok();
}

IoResult AppendLine(const std::string& path, std::string_view line) {
  const int fd = OpenRetry(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return Failure("cannot open", path, errno);
  // Line and newline are joined so that they normally go out in a single write; with O_APPEND,
  // another writer's line then does not land between them. Nothing is flushed to disk here.
  std::string text;
  text.reserve(line.size() + 1);
  text.append(line);
  text.push_back('\n');
  int err = WriteAll(fd, text);
  if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  if (err != 0) return Failure("cannot append to", path, err);
  return IoResult::Ok();
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool RotateWhenFull(const std::string& path, const std::string& rotated, std::uint64_t limit,
                    std::uint64_t incoming) {
  const std::optional<std::uint64_t> size = FileSize(path);
  // With a limit of 100 and a size of 90, 10 more bytes still fit, while 11 cause a rotation. An
  // empty file stays even when the incoming data alone exceeds the limit, since moving it would
  // gain nothing.
  if (!size || *size == 0 || *size + incoming <= limit) return false;
  // Replaces an earlier rotated file, so one older generation is kept per rotated name.
  return ::rename(path.c_str(), rotated.c_str()) == 0;
}

// An existing file is cut to zero length rather than rejected.
IoResult CreateEmptyFile(const std::string& path) {
  const int fd = OpenRetry(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Failure("cannot create", path, errno);
  if (::close(fd) != 0 && errno != EINTR) return Failure("cannot create", path, errno);
  return IoResult::Ok();
}

// Returns the name the file was moved to, or an empty string if it was missing or could not be
// moved. lstat makes this move a symlink itself, even a dangling one.
std::string MoveAside(const std::string& path, const std::string& suffix) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return "";
  bool noReplaceWorks = true;
  for (int n = 0; n < 10000; ++n) {
    std::string candidate = path + suffix;
    // With the suffix ".bad" the names tried are "x.bad", "x.bad.1", "x.bad.2" and so on, until a
    // free one is found.
    if (n > 0) candidate.append(".").append(std::to_string(n));
    if (noReplaceWorks) {
      // Atomic: fails with EEXIST instead of replacing a file that appeared meanwhile.
      if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
        return candidate;
      // The name is taken, so the next number is tried; errors other than the two below end the
      // search.
      if (errno == EEXIST) continue;
      if (errno != EINVAL && errno != ENOSYS) return "";
      noReplaceWorks = false;  // this file system cannot do it; check, then rename
    }
    // Reached in the same round that found the flag unsupported, so the current candidate is still
    // tried and no number is skipped.
    if (::lstat(candidate.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), candidate.c_str()) == 0) return candidate;
    return "";
  }
  return "";
}

// Whether path lies strictly below folder; the folder itself does not count, and neither does a
// path that cannot be resolved.
bool IsInsideFolder(const std::string& folder, const std::string& path) {
  const auto root = ResolvePath(folder);
  const auto target = ResolvePath(path);
  if (!root || !target || target->size() <= root->size()) return false;
  for (std::size_t i = 0; i < root->size(); ++i) {
    // Comparing whole parts keeps "/data2/x" out of "/data", which a plain text prefix test would
    // let in.
    if ((*root)[i] != (*target)[i]) return false;
  }
  return true;
}

}  // namespace platform
