// Opening addresses from the desktop: what counts as an address that did not open, and that the
// game's own open-address call reaches the opener.
#include "sdl/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_rows.h"
#include "platform/app/application.h"
#include "platform/log.h"

namespace {

using crewtest::PrintTo;

using crewsdl::LinkOpener;

constexpr const char* kPolicy = "https://cleanupcrew.example/privacy";

struct OpenCase {
  const char* name;
  const char* program;  // started as `program URL`
  bool started;         // Open's answer
  const char* reason;   // in the one failure reported, or nullptr for none
};

class LinkOpenerCases : public ::testing::TestWithParam<OpenCase> {};

TEST_P(LinkOpenerCases, ReportsTheAddressesThatDidNotOpen) {
  const OpenCase& c = GetParam();
  platform::Log log;
  LinkOpener links(log, c.program);
  EXPECT_EQ(links.Open(kPolicy), c.started);
  links.WaitAll();
  EXPECT_EQ(links.Running(), 0u);
  const std::vector<crewsdl::LinkFailure> failures = links.TakeFailures();
  if (!c.reason) {
    EXPECT_TRUE(failures.empty()) << failures.front().reason;
  } else {
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].url, kPolicy);
    EXPECT_NE(failures[0].reason.find(c.reason), std::string::npos) << failures[0].reason;
  }
  EXPECT_TRUE(links.TakeFailures().empty()) << "each failure is reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LinkOpenerCases,
    ::testing::Values(OpenCase{"Opens", "true", true, nullptr},
                      OpenCase{"NoOpenerInstalled", "/nonexistent/xdg-open", false, "cannot start"},
                      OpenCase{"OpenerFails", "false", true, "ended with status 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Addresses that are not web addresses never reach the program, and are not the player's to
// copy either: refused with an error in the log.
TEST(LinkOpener, RefusesWhatIsNoWebAddress) {
  platform::Log log;
  LinkOpener links(log, "true");
  for (const char* url : {"file:///etc/passwd", "--help", "https://", "http://a b"}) {
    EXPECT_FALSE(links.Open(url)) << url;
  }
  EXPECT_EQ(links.Running(), 0u);
  EXPECT_TRUE(links.TakeFailures().empty());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 4u);
}

// The game opens its links through the application; set as its opener, a link that does not open
// is reported, and the application still records it.
TEST(LinkOpener, ServesTheApplicationsOpenAddress) {
  platform::Log log;
  LinkOpener links(log, "false");
  platform::Application app(log);
  app.SetUrlOpener(links.Opener());
  app.OpenUrl(kPolicy);
  app.SetUrlOpener(nullptr);
  links.WaitAll();
  const auto failures = links.TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].url, kPolicy);
  EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{kPolicy});
}

}  // namespace
