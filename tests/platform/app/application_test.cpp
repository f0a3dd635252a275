/*
 * Checks which addresses may be opened and how they reach an external program, how the device id
 * is made and stored, and how platform facts give way to overrides. The fixture's log and
 * temporary folder are handed to the code under test, so a test can judge both what was returned
 * and what was logged or written. The opener tests start real child processes, and the device id
 * tests build several Application objects over one folder to imitate restarts.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder and a quiet log.
class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    log.SetEcho(false);
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
    // becomes the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "crew-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  static std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Looks for a substring in the lines of every level, which lets a test prove that an id was
  // logged nowhere.
  bool LogMentions(const std::string& text) const {
    for (const auto& line : log.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  Log log;
  fs::path dir;
};

TEST_F(ApplicationTest, OpenUrlRecordsEveryAddressAndHandsItToTheOpener) {
  Application app(log);
  app.OpenUrl("https://example.com/privacy");  // no opener: recorded only
  std::vector<std::string> handed;
  app.SetUrlOpener([&](const std::string& url) {
    handed.push_back(url);
    // Returning false shows that an address stays in OpenedUrls even when the opener reports
    // failure. The address opened before the opener was set is not handed over later.
    return false;
  });
  app.OpenUrl("https://example.com/terms");
  EXPECT_EQ(app.OpenedUrls(),
            (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
  EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/terms"}));
}

// The table covers a scheme in capitals, leading dashes that a program could read as options,
// other schemes, a missing host, and spaces or line breaks inside or before the address.
TEST(UrlValidationTest, OnlyWebAddressesMayReachTheBrowser) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.com/privacy-policy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Terms?x=1&y=2#top", true},
      {"-https://example.com", false},
      {"--help", false},
      {"-", false},
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--version", false},
      {"", false},
      {" https://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << "\"" << c.url << "\"";
  // These 4020 characters are all ordinary ones after a valid start, so the refusal can come from
  // the length alone.
  EXPECT_FALSE(IsOpenableUrl("https://example.com/" + std::string(4000, 'a')));
}

TEST_F(ApplicationTest, SystemOpenerRefusesBeforeStartingAnything) {
  // The program does not exist: a refusal must come from the check, not from a failed start.
  UrlOpener opener = SystemUrlOpener(log, (dir / "no-such-browser").string());
  EXPECT_FALSE(opener("-version"));
  EXPECT_FALSE(opener("file:///etc/passwd"));
  // One error per refusal: two calls, two errors.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("Refused", LogLevel::Error));
  EXPECT_FALSE(log.Contains("Could not start"));
  // A valid address does try to start it, and the failure is reported.
  EXPECT_FALSE(opener("https://example.com"));
  EXPECT_TRUE(log.Contains("Could not start", LogLevel::Error));
}

TEST_F(ApplicationTest, SystemOpenerStartsTheProgramWithTheAddressAsOneArgument) {
  // /bin/true ignores its argument and exits at once, so this checks just that a successful start
  // returns true.
  UrlOpener harmless = SystemUrlOpener(log, "/bin/true");
  EXPECT_TRUE(harmless("https://example.com"));

  // A stand-in browser that writes what it was given. Shell characters in the address must reach
  // it untouched: there is no shell between the game and the program.
  const fs::path browser = dir / "browser.sh";
  {
    // The inner scope closes the stream before the script is run. Linux refuses to execute a file
    // that is still open for writing, and unflushed text would be missing.
    std::ofstream out(browser);
    // The script writes its argument count and first argument to a temporary name, then renames
    // it. The rename makes "args" appear complete, so the wait loop below can't read a
    // half-written file.
    out << "#!/bin/sh\n"
           "out=\"$(dirname \"$0\")/args\"\n"
           "printf '%s\\n%s\\n' \"$#\" \"$1\" > \"$out.tmp\"\n"
           "mv \"$out.tmp\" \"$out\"\n";
  }
  // A file made by ofstream has no execute permission, and without it the start would fail.
  fs::permissions(browser, fs::perms::owner_all);
  const std::string pwned = (dir / "pwned").string();
  // A shell would create the "pwned" file through the semicolon, the $( ) or the backticks. There
  // are no spaces in these parts, because the address check refuses them.
  const std::string url =
      "https://example.com/?a=1;id>" + pwned + "&b=$(id>" + pwned + ")`id>" + pwned + "`";
  UrlOpener opener = SystemUrlOpener(log, browser.string());
  ASSERT_TRUE(opener(url));
  // Wait for the child to finish (a completion wait, not a timing check).
  for (int i = 0; i < 600 && !fs::exists(dir / "args"); ++i) {
    // 600 rounds of 50 ms give a slow machine up to 30 s; the loop ends as soon as the file
    // appears.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(fs::exists(dir / "args"));
  // The leading 1 is the argument count: the address arrived whole, not split into several
  // arguments.
  EXPECT_EQ(ReadFile(dir / "args"), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(ApplicationTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
  std::string first;
  {
    // This scope ends the first Application, so the later one can get the same id only from the
    // folder, not from memory.
    Application app(log);
    app.SetDataFolder(dir);
    first = app.DeviceUniqueIdentifier();
    EXPECT_EQ(app.DeviceUniqueIdentifier(), first);
  }
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  EXPECT_TRUE(fs::exists(dir / "device-id"));

  Application again(log);
  again.SetDataFolder(dir);
  EXPECT_EQ(again.DeviceUniqueIdentifier(), first);

  Application elsewhere(log);
  // A different folder stands for a different installation and must get its own id.
  elsewhere.SetDataFolder(dir / "other");
  EXPECT_NE(elsewhere.DeviceUniqueIdentifier(), first);

  // With no data folder an id of the same length is still made, unrelated to the stored one.
  Application noFolder(log);
  EXPECT_EQ(noFolder.DeviceUniqueIdentifier().size(), 32u);
  EXPECT_NE(noFolder.DeviceUniqueIdentifier(), first);
  EXPECT_FALSE(LogMentions(first));
}

TEST_F(ApplicationTest, DamagedOrUnwritableDeviceIdFileGivesAFreshIdThatIsNotLogged) {
  { std::ofstream(dir / "device-id") << "not an id\n"; }
  Application app(log);
  app.SetDataFolder(dir);
  const std::string id = app.DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // The damaged content is replaced by the new id and a newline, so the next start finds a valid
  // file.
  EXPECT_EQ(ReadFile(dir / "device-id"), id + "\n");

  // A folder that cannot be made (its parent is a file): the id lives in memory, with a warning.
  { std::ofstream(dir / "plain-file") << "x"; }
  Application stuck(log);
  stuck.SetDataFolder(dir / "plain-file" / "data");
  const std::string memoryOnly = stuck.DeviceUniqueIdentifier();
  EXPECT_EQ(memoryOnly.size(), 32u);
  EXPECT_TRUE(log.Contains("Could not store the device id", LogLevel::Warning));
  EXPECT_FALSE(LogMentions(memoryOnly));
}

TEST_F(ApplicationTest, PlatformFactsAndTheirTestOverrides) {
  Application app(log);
  EXPECT_EQ(app.Platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(app.IsAndroid());
  app.SetPlatform(RuntimePlatform::Android);
  EXPECT_TRUE(app.IsAndroid());

  // The expected version is built from uname itself, system name, space, release, so the test
  // holds on whatever kernel runs it.
  utsname info{};
  ASSERT_EQ(::uname(&info), 0);
  EXPECT_EQ(app.SystemVersion(), std::string(info.sysname) + " " + info.release);
  EXPECT_GT(app.SystemMemorySizeMB(), 0);
  // The real size is checked just for being positive, since it varies by machine; the override
  // must come back exactly.
  app.SetSystemMemoryOverride(1000);
  EXPECT_EQ(app.SystemMemorySizeMB(), 1000);

  app.SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(app.InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  app.SetReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(app.InternetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace platform
