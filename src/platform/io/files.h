// The data folder and the file operations the game's persistence uses (POSIX underneath).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The outcome of a file write: ok, or an error message naming the file and the cause.
struct IoResult {
  bool ok = true;
  std::string error;

  explicit operator bool() const { return ok; }
  static IoResult Ok() { return {}; }
  static IoResult Fail(std::string message) { return {false, std::move(message)}; }
};

// The folder the game keeps its saves in: cliDataDir when not empty, else
// $XDG_DATA_HOME/cleanup-crew (absolute values only), else $HOME/.local/share/cleanup-crew.
// The folder is created with its parents; if that fails the path is still returned and the
// writes into it report the error.
std::string ResolveDataFolder(const std::string& cliDataDir);

// Creates folder with its parents when missing and checks that it is a folder; the error says
// why it cannot be used ("... is a file, not a folder", the cause of a failed creation).
IoResult MakeFolder(const std::string& folder);
// Checks that files can be created in folder by creating and removing a probe file (permission
// bits alone do not say it: read-only mounts, root, ACLs).
IoResult CheckFolderWritable(const std::string& folder);

// The folder part of a file path: "." for a bare name, "/" for a file at the root.
std::string FolderOfPath(const std::string& path);

// Joins a folder and a name with one '/'. An absolute b is returned as it is; an empty a gives b.
std::string PathCombine(const std::string& a, const std::string& b);

// True when path names an existing regular file (after following symlinks).
bool FileExists(const std::string& path);

// Checks that path is a regular file this process can open for reading; the error names the
// file and the cause: no such file, a folder, not a regular file, permission denied.
IoResult CheckReadableFile(const std::string& path);

// Checks that WriteFileAtomic may put a file at path: its folder exists, and whatever is there
// now is a regular file or a symlink. A folder, device, FIFO or socket on the name is refused,
// since the rename would replace it (or, for a folder, fail only after the data was written).
IoResult CheckReplaceableTarget(const std::string& path);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadAllText(const std::string& path);

// Removes a file. True when no file is left at path (removed, or there was none); false when
// the removal failed or path is a folder.
bool DeleteFile(const std::string& path);

// Replaces the file with bytes so that a crash or power cut at any moment leaves either the old
// or the new content: a temporary file in the same folder is written and flushed, renamed over
// the old file, and the folder is flushed. On failure the temporary file is removed and the old
// file is left as it was. If only the last step (the folder flush) fails, the new content is in
// place but may not survive a power cut; that is reported as a failure too.
// The target is checked first (CheckReplaceableTarget): only a regular file is replaced. A
// symlink on the name is replaced by the new file, as rename does; what it pointed at is never
// written, so no link can make the game write outside the folder it names.
IoResult WriteFileAtomic(const std::string& path, std::string_view bytes);
// Removes the temporary files that WriteFileAtomic calls for path left behind when their process
// was killed mid-write (files of live processes are kept). Returns how many were removed.
std::size_t RemoveStaleTemporaries(const std::string& path);

// Truncates and rewrites the file in place, then flushes it. Not crash safe: a crash midway
// leaves a torn file. Kept as the baseline the atomic write is measured against.
IoResult WriteFilePlainFsync(const std::string& path, std::string_view bytes);

// Appends line + "\n" to the file (created when missing) in one write, and closes it.
IoResult AppendLine(const std::string& path, std::string_view line);

// The size in bytes of the regular file at path, or nothing when there is none.
std::optional<std::uint64_t> FileSize(const std::string& path);

// Keeps a growing log file in bounds: when path holds bytes and appending incoming more would
// take it past limit, path is renamed to rotated (replacing an older rotated file), so that the
// next append starts a new, empty file. True when the file was rotated.
bool RotateWhenFull(const std::string& path, const std::string& rotated, std::uint64_t limit,
                    std::uint64_t incoming);

// Creates an empty file, truncating an existing one.
IoResult CreateEmptyFile(const std::string& path);

// Renames path to path + suffix, or to path + suffix + ".1", ".2", ... when that name is taken;
// an existing file is never replaced. Returns the new name, or "" when nothing was moved.
std::string MoveAside(const std::string& path, const std::string& suffix);

// True only when path lies strictly inside folder once both are made absolute, "." and ".."
// are applied and every symlink along the way is followed (dangling ones included). Used so
// that no name read from a save file can make the game touch files outside its data folder.
bool IsInsideFolder(const std::string& folder, const std::string& path);

}  // namespace platform
