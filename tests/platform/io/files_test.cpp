/*
 * Exercises the file helpers against a real file system: choosing the data folder, joining paths,
 * reading and appending, atomic replacement, moving files aside, and the checks on paths and
 * targets. Tests that touch the disk build their own temporary folder, so none depends on what
 * another left behind. Steps that would change the test process itself, such as a file size limit,
 * dropped privileges or a kill, run in a child whose exit status the parent checks. Environment
 * changes are scoped and undone in reverse order. Helpers report failure through a result that
 * converts to bool and carries an error text, and the tests check its wording too.
 */
#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "common/temp_folder.h"
#include "common/unprivileged.h"

namespace {

using platform::AppendLine;
using platform::CreateEmptyFile;
using platform::DeleteFile;
using platform::FileExists;
using platform::IsInsideFolder;
using platform::MoveAside;
using platform::PathCombine;
using platform::ReadAllText;
using platform::WriteFileAtomic;
using platform::WriteFilePlainFsync;

// A failed ASSERT here returns from this helper and not from the calling test, which runs on with
// the file missing.
void Put(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFilePlainFsync(path, text)) << path;
}

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The name pointer is kept, not copied, so it must outlive the object; the tests pass string
  // literals. A null value removes the variable, which is a different state from an empty one.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv or unsetenv runs, since either may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // With no saved value the variable did not exist before, so it is removed again instead of being
  // left as an empty string.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // No value means the variable was unset; an empty string means it was set to nothing.
  std::optional<std::string> old_;
};

// Both variables are set from the start, so the first check shows that the command line wins over
// them. Later steps take away one source at a time to reach the next fallback.
TEST(FilesDataFolder, PrefersCommandLineThenXdgThenHomeAndCreatesIt) {
  crewtest::TempFolder tmp;
  // Three levels that do not exist yet, so the call must create the parents as well as the last
  // folder.
  const std::string cli = tmp / "cli/deep/data";
  const std::string xdg = tmp / "xdg";
  const std::string home = tmp / "home";
  ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
  ScopedEnv homeEnv("HOME", home.c_str());

  // The command-line folder is used exactly as given, whereas the two fallbacks below get the
  // program's own subfolder appended.
  EXPECT_EQ(platform::ResolveDataFolder(cli), cli);
  EXPECT_TRUE(std::filesystem::is_directory(cli));

  // An empty argument stands for no choice on the command line.
  EXPECT_EQ(platform::ResolveDataFolder(""), xdg + "/cleanup-crew");
  EXPECT_TRUE(std::filesystem::is_directory(xdg + "/cleanup-crew"));

  {
    // A relative XDG_DATA_HOME is not to be used.
    ScopedEnv relative("XDG_DATA_HOME", "relative/dir");
    EXPECT_EQ(platform::ResolveDataFolder(""), home + "/.local/share/cleanup-crew");
  }
  // This second guard on the same variable is destroyed before the first one. It puts back the
  // test's xdg path, and then the first guard puts back what the process started with.
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(platform::ResolveDataFolder(""), home + "/.local/share/cleanup-crew");
  EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/cleanup-crew"));
}

TEST(FilesPathCombine, JoinsWithOneSlash) {
  // An empty side adds no slash, and an absolute second part replaces the first part altogether,
  // as in the /etc/passwd row.
  struct Case {
    std::string a, b, joined;
  } cases[] = {
      {"/data", "GameDataFile.json", "/data/GameDataFile.json"},
      {"/data/", "GameDataFile.json", "/data/GameDataFile.json"},
      {"", "x.txt", "x.txt"},
      {"/data", "", "/data"},
      {"/data", "/etc/passwd", "/etc/passwd"},
      {"rel", "sub/x", "rel/sub/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathCombine(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(FilesBasics, ReadDeleteAppendAndCreate) {
  crewtest::TempFolder tmp;
  const std::string file = tmp / "a.bin";
  // The explicit length of 15 keeps the whole text: built from the literal alone, the string would
  // end at the embedded nul after 4 bytes. The last byte, 0xff, is not valid UTF-8, so the read
  // must hand bytes through unchanged.
  const std::string bytes("line\0with nul\n\xff", 15);
  Put(file, bytes);
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(ReadAllText(file), bytes);

  EXPECT_FALSE(ReadAllText(tmp / "missing").has_value());
  EXPECT_FALSE(ReadAllText(tmp.Path()).has_value()) << "a folder is not a text file";
  // The question is whether a file exists, so a folder of that name gives false.
  EXPECT_FALSE(FileExists(tmp.Path()));

  EXPECT_TRUE(DeleteFile(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_TRUE(DeleteFile(file)) << "nothing left to delete is not a failure";
  std::filesystem::create_directory(tmp / "folder");
  // The folder is empty, so a removal that also accepts empty folders would wrongly succeed here.
  EXPECT_FALSE(DeleteFile(tmp / "folder"));

  const std::string log = tmp / "EventLog.txt";
  // The log does not exist yet; the first append creates it.
  EXPECT_TRUE(AppendLine(log, "first"));
  // An empty line still gets its newline, which is why two newlines stand in a row in the expected
  // text.
  EXPECT_TRUE(AppendLine(log, ""));
  EXPECT_TRUE(AppendLine(log, "third"));
  EXPECT_EQ(ReadAllText(log), "first\n\nthird\n");
  const auto failed = AppendLine(tmp / "no/such/folder/log.txt", "x");
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.error.find("no/such/folder/log.txt"), std::string::npos) << failed.error;

  EXPECT_TRUE(CreateEmptyFile(log));
  EXPECT_EQ(ReadAllText(log), "") << "an existing file is truncated";
  EXPECT_TRUE(CreateEmptyFile(tmp / "new.txt"));
  EXPECT_EQ(ReadAllText(tmp / "new.txt"), "");
}

TEST(FilesAtomicWrite, ReplacesContentAndLeavesNoTemporaryFile) {
  crewtest::TempFolder tmp;
  const std::string file = tmp / "GameDataFile.json";
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  ASSERT_TRUE(WriteFileAtomic(file, "new and longer"));
  EXPECT_EQ(ReadAllText(file), "new and longer");
  // Going from 14 bytes to none shows that nothing of the earlier content survives a shorter
  // write.
  ASSERT_TRUE(WriteFileAtomic(file, ""));
  EXPECT_EQ(ReadAllText(file), "");
  // Listing the whole folder catches a leftover temporary file whatever its name is.
  EXPECT_EQ(tmp.Names(), std::vector<std::string>{"GameDataFile.json"});
}

// The failures are provoked one after another in the same folder, so the listing at the end covers
// the leftovers of every one of them.
TEST(FilesAtomicWrite, FailureLeavesOldFileAndNoTemporaryFile) {
  crewtest::TempFolder tmp;
  const std::string file = tmp / "save.json";
  Put(file, "old content");

  // Missing folder: nothing can be created at all.
  const auto missing = WriteFileAtomic(tmp / "gone/save.json", "x");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("gone/save.json"), std::string::npos) << missing.error;

  // The rename fails (a folder sits on the name) after the temporary file was written.
  std::filesystem::create_directories(tmp / "taken/child");
  EXPECT_FALSE(WriteFileAtomic(tmp / "taken", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "taken/child"));

  // The disk fills up midway: a file size limit makes the write itself fail. In a child, so the
  // limit stays there.
  const int status = crewtest::RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
    // The limit of 4096 bytes lies well below the 65536 bytes asked for, so the write can begin
    // but not finish.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto result = WriteFileAtomic(file, std::string(64 * 1024, 'n'));
    // Failures recorded by gtest inside a child would stay in that process, so each check gets its
    // own exit code for the parent to compare with 0.
    if (result) return 1;
    if (ReadAllText(file) != "old content") return 2;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadAllText(file), "old content");

  if (::geteuid() != 0) {
    // A read-only folder (root writes regardless, so only checked as a normal user).
    ::chmod(tmp.Path().c_str(), 0555);
    // Creating or renaming an entry needs write permission on the folder, so this fails even
    // though the file itself is writable.
    EXPECT_FALSE(WriteFileAtomic(file, "new"));
    ::chmod(tmp.Path().c_str(), 0755);
    EXPECT_EQ(ReadAllText(file), "old content");
  }
  // "taken" is the folder made above; any further name would be a temporary file left by one of
  // the failed writes.
  EXPECT_EQ(tmp.Names(), (std::vector<std::string>{"save.json", "taken"}));
}

// The save is rewritten in a loop with two contents while the writer is killed at random
// moments: the file must always hold one of them in full.
TEST(FilesAtomicWrite, KillAtAnyMomentLeavesOldOrNewContent) {
  crewtest::TempFolder tmp;
  const std::string file = tmp / "GameDataFile.json";
  // The contents differ in letter and in length, 49152 bytes against 20483, so a truncated or
  // mixed file equals neither.
  const std::string a(48 * 1024, 'a');
  const std::string b = std::string(20 * 1024, 'b') + "end";
  ASSERT_TRUE(WriteFileAtomic(file, a));
  // The fixed seed repeats the same series of delays on each run, though the scheduler still
  // decides where in a write the kill lands.
  std::mt19937 random(12345);
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    // Through this pipe the child reports that its first replacement is done, so the kill cannot
    // come before the loop is running.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must not return into the test runner: it leaves this loop by being killed, or by
    // _exit, which skips the exit handlers and output buffers inherited from the parent.
    if (pid == 0) {
      ::close(ready[0]);
      // Even passes write b and odd ones write a, so consecutive writes always change the content.
      for (unsigned i = 0;; ++i) {
        WriteFileAtomic(file, i % 2 == 0 ? b : a);
        if (i == 0 && ::write(ready[1], "!", 1) != 1) ::_exit(3);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child has written once. The parent has closed its own write end, so a child
    // that dies early gives end of file, a result of 0, and not an endless wait.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random));
    ::kill(pid, SIGKILL);
    // The signal follows after a delay of 0 to 4000 microseconds. SIGKILL cannot be caught, so the
    // writer gets no chance to tidy up; waiting for it ensures it has stopped before the file is
    // read.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by signal proves the child was still looping and had not left through _exit(3).
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto content = ReadAllText(file);
    ASSERT_TRUE(content.has_value()) << "round " << round;
    ASSERT_TRUE(*content == a || *content == b)
        << "round " << round << ": torn file of " << content->size() << " bytes";
  }
  // A kill may strand one temporary file per round, never more, and never under the save's name.
  EXPECT_LE(tmp.Names().size(), static_cast<std::size_t>(kRounds + 1));
}

TEST(FilesMoveAside, NeverReplacesAnEarlierAsideFile) {
  crewtest::TempFolder tmp;
  const std::string file = tmp / "GameDataFile.json";
  // The same name is filled and moved three times. The first move gets the plain suffix, and later
  // ones find it taken and add .1 and then .2, so the oldest copy keeps its name.
  for (const char* content : {"first", "second", "third"}) {
    Put(file, content);
    const std::string aside = MoveAside(file, ".corrupt");
    EXPECT_FALSE(aside.empty());
    EXPECT_FALSE(FileExists(file));
  }
  EXPECT_EQ(ReadAllText(file + ".corrupt"), "first");
  EXPECT_EQ(ReadAllText(file + ".corrupt.1"), "second");
  EXPECT_EQ(ReadAllText(file + ".corrupt.2"), "third");
  // An empty result means nothing was moved, as here where the file does not exist.
  EXPECT_EQ(MoveAside(tmp / "missing", ".corrupt"), "");
  EXPECT_EQ(tmp.Names().size(), 3u);
}

TEST(FilesIsInsideFolder, OnlyPathsThatResolveInsideTheFolder) {
  crewtest::TempFolder tmp;
  namespace fs = std::filesystem;
  // Builds the links and neighbours the table below needs: some links stay inside the data folder,
  // others lead out of it.
  const std::string data = tmp / "data";
  fs::create_directories(data + "/sub");
  fs::create_directories(tmp / "outside");
  // Shares its leading characters with "data", so a plain comparison of string prefixes would take
  // it for a subfolder.
  fs::create_directories(tmp / "data-other");
  fs::create_directory_symlink(tmp / "outside", data + "/escape");
  // The target does not exist yet, but writing through the link would create it outside the
  // folder, so the link counts as outside.
  fs::create_symlink(tmp / "outside/not-yet", data + "/dangling");
  // A relative target is resolved from the folder that holds the link, so this one leads to
  // data/sub.
  fs::create_directory_symlink("sub", data + "/inner");
  // Starting from data/sub, two steps up reach the temporary folder, so the link ends in outside.
  fs::create_directory_symlink("../../outside", data + "/sub/up");
  // A link to itself can never be resolved and has to be refused without looping.
  fs::create_symlink("loop", data + "/loop");
  fs::create_directory_symlink(data, tmp / "data-link");

  // Paths need not exist to count as inside: sub/new/file.txt passes although sub/new is missing.
  // The folder is not inside itself, with or without a trailing slash. In missing/../escape/x the
  // absent part cancels out, yet the escape link after it must still be followed.
  struct Case {
    std::string path;
    bool inside;
  } cases[] = {
      {data + "/GameDataFile.json", true},
      {data + "/sub/new/file.txt", true},
      {data + "/./sub/../x", true},
      {data + "/inner/x", true},
      {tmp / "data-link/x", true},
      {data, false},
      {data + "/", false},
      {data + "/../x", false},
      {data + "/sub/../../x", false},
      {data + "/escape/x", false},
      {data + "/dangling", false},
      {data + "/sub/up/x", false},
      {data + "/missing/../escape/x", false},
      {data + "/loop", false},
      {tmp / "data-other/x", false},
      {"/etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInsideFolder(data, c.path), c.inside) << c.path;
  // The folder itself may be named through a link.
  EXPECT_TRUE(IsInsideFolder(tmp / "data-link", data + "/x"));
}

// Whatever sits on a target's name that is not a regular file is refused before anything is
// written, and stays as it was; a symlink is replaced by the file, its target never written.
TEST(FilesAtomicWrite, OnlyRegularFilesAndLinksAreReplaced) {
  crewtest::TempFolder tmp;
  namespace fs = std::filesystem;
  fs::create_directories(tmp / "folder/child");
  // A plain open of a FIFO for writing waits for a reader, so a writer that tried it would hang
  // here.
  ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string sockPath = tmp / "sock";
  // Strictly less leaves room for the terminating nul that strcpy adds; a very long temporary path
  // stops the test here.
  ASSERT_LT(sockPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, sockPath.c_str());
  // Binding creates the socket's entry in the folder. The entry outlives the descriptor, so it can
  // still be checked after the close.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A device node of our own (root can make one); elsewhere only the others are checked.
  const bool haveDevice = ::mknod((tmp / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

  // The kind is the wording the error must contain, next to the full path of the target.
  struct Case {
    std::string name;
    const char* kind;
  } cases[] = {{"folder", "a folder"}, {"fifo", "a FIFO"}, {"sock", "a socket"}};
  for (const auto& c : cases) {
    const auto result = WriteFileAtomic(tmp / c.name, "x");
    EXPECT_FALSE(result) << c.name;
    EXPECT_NE(result.error.find(c.kind), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(tmp / c.name), std::string::npos) << result.error;
  }
  if (haveDevice) {
    const auto result = WriteFileAtomic(tmp / "null", "x");
    EXPECT_NE(result.error.find("a device"), std::string::npos) << result.error;
    // lstat examines the entry itself, so a character device here means no regular file was
    // renamed over the node.
    struct stat st {};
    ASSERT_EQ(::lstat((tmp / "null").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  ::close(sock);
  EXPECT_TRUE(fs::is_directory(tmp / "folder/child"));
  EXPECT_TRUE(fs::is_fifo(tmp / "fifo"));
  EXPECT_TRUE(fs::is_socket(tmp / "sock"));

  // A link to a file elsewhere: the link becomes the new file, the file it named is untouched.
  fs::create_directories(tmp / "elsewhere");
  Put(tmp / "elsewhere/target.json", "theirs");
  fs::create_symlink(tmp / "elsewhere/target.json", tmp / "link.json");
  ASSERT_TRUE(WriteFileAtomic(tmp / "link.json", "ours"));
  EXPECT_FALSE(fs::is_symlink(tmp / "link.json"));
  EXPECT_EQ(ReadAllText(tmp / "link.json"), "ours");
  EXPECT_EQ(ReadAllText(tmp / "elsewhere/target.json"), "theirs");

  // The check on its own says the same, before anything is made.
  EXPECT_TRUE(platform::CheckReplaceableTarget(tmp / "new.json"));
  // By now this name is a regular file, since the write above replaced the link.
  EXPECT_TRUE(platform::CheckReplaceableTarget(tmp / "link.json"));
  EXPECT_FALSE(platform::CheckReplaceableTarget(tmp / "fifo"));
  const auto noFolder = platform::CheckReplaceableTarget(tmp / "missing/x.json");
  EXPECT_NE(noFolder.error.find("No such file"), std::string::npos) << noFolder.error;
  // The parent exists but is a regular file, which is a different case from the missing folder
  // above.
  const auto fileAsFolder = platform::CheckReplaceableTarget(tmp / "link.json/x.json");
  EXPECT_FALSE(fileAsFolder) << "a file is no folder to write into";
}

TEST(FilesChecks, ReadableFilesAndUsableFoldersSayWhyNot) {
  crewtest::TempFolder tmp;
  namespace fs = std::filesystem;
  Put(tmp / "file.txt", "x");
  fs::create_directories(tmp / "folder");
  ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0644), 0);
  // The reason is a part of the expected error text. A path below a regular file gives "Not a
  // directory", which is kept apart from a plainly missing file.
  struct Case {
    std::string path;
    const char* why;  // nullptr: readable
  } cases[] = {
      {tmp / "file.txt", nullptr},
      {tmp / "missing.txt", "No such file"},
      {tmp / "folder", "a folder"},
      {tmp / "fifo", "a FIFO"},
      {tmp / "file.txt/below", "Not a directory"},
  };
  for (const auto& c : cases) {
    const auto result = platform::CheckReadableFile(c.path);
    EXPECT_EQ(result.ok, c.why == nullptr) << c.path << ": " << result.error;
    if (c.why) {
      EXPECT_NE(result.error.find(c.why), std::string::npos) << result.error;
    }
  }

  EXPECT_TRUE(platform::MakeFolder(tmp / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(tmp / "a/b/c"));
  EXPECT_TRUE(platform::MakeFolder(tmp / "a/b/c")) << "an existing folder is fine";
  // A file on the very name gets its own message; a file higher up the path, as in the next case,
  // gives the general one.
  const auto onFile = platform::MakeFolder(tmp / "file.txt");
  EXPECT_NE(onFile.error.find("is a file, not a folder"), std::string::npos) << onFile.error;
  const auto underFile = platform::MakeFolder(tmp / "file.txt/sub");
  EXPECT_NE(underFile.error.find("cannot create the folder"), std::string::npos) << underFile.error;
  EXPECT_TRUE(platform::CheckFolderWritable(tmp / "a"));
  EXPECT_TRUE(fs::is_empty(tmp / "a/b/c")) << "the probe is gone";
  EXPECT_FALSE(platform::CheckFolderWritable(tmp / "gone"));

  // Without write permission (as a user who really lacks it): reading still works, creating not.
  ::chmod(tmp.Path().c_str(), 0755);
  ::chmod((tmp / "a").c_str(), 0555);
  ::chmod((tmp / "file.txt").c_str(), 0644);
  // Written first and stripped of its permissions afterwards, because the write needs access.
  Put(tmp / "secret.txt", "x");
  ::chmod((tmp / "secret.txt").c_str(), 0);
  // The modes set above let another user enter the temporary folder and read file.txt, so a
  // refusal can be traced to the one entry under test. The exit codes 1 to 3 name the check that
  // failed.
  const int status = crewtest::RunUnprivileged([&] {
    if (platform::CheckFolderWritable(tmp / "a")) return 1;
    if (!platform::CheckReadableFile(tmp / "file.txt")) return 2;
    const auto denied = platform::CheckReadableFile(tmp / "secret.txt");
    if (denied.error.find("Permission denied") == std::string::npos) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
