// The local push service: a token of the install that stays the same from run to run and never
// reaches the log, and the scripted inbox delivered once after the dependency check.
#include "platform/services/local_push.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/table_rows.h"
#include "common/temp_folder.h"
#include "platform/app/main_thread.h"
#include "platform/io/files.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"

namespace {

using platform::LogLevel;
using platform::services::DependencyStatus;
using platform::services::LocalPush;
using platform::services::PushMessage;
using platform::services::PushToken;

class LocalPushTest : public ::testing::Test {
 protected:
  LocalPushTest() {
    log.SetEcho(false);
    prefs = platform::Prefs::Open(folder / "prefs.sqlite3", log);
  }

  std::string Inbox() const { return folder / "push_inbox.json"; }
  void WriteInbox(const std::string& text) const {
    ASSERT_TRUE(platform::WriteFilePlainFsync(Inbox(), text));
  }
  // Starts a service, records what it raises, and runs its start.
  std::unique_ptr<LocalPush> Start() {
    auto push = std::make_unique<LocalPush>(folder.Path(), prefs.get(), log, &queue);
    push->onTokenReceived.ConnectUnowned([this](const PushToken& t) { tokens.push_back(t.token); });
    push->onMessageReceived.ConnectUnowned([this](const PushMessage& m) { messages.push_back(m); });
    push->CheckAndFixDependencies([this](DependencyStatus s) { statuses.push_back(s); });
    queue.Drain();
    return push;
  }
  bool LogHas(const std::string& text) const {
    for (const platform::LogLine& line : log.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  crewtest::TempFolder folder;
  platform::Log log;
  platform::MainThreadQueue queue;
  std::unique_ptr<platform::Prefs> prefs;
  std::vector<std::string> tokens;
  std::vector<PushMessage> messages;
  std::vector<DependencyStatus> statuses;
};

TEST_F(LocalPushTest, TheTokenIsRandomKeptAcrossRunsAndNeverLogged) {
  const std::string token = Start()->Token();
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}"))) << token.size();
  EXPECT_EQ(tokens, std::vector<std::string>{token});
  EXPECT_EQ(statuses, std::vector<DependencyStatus>{DependencyStatus::Available});
  EXPECT_EQ(prefs->GetString(LocalPush::kTokenPref), token);

  prefs = platform::Prefs::Open(folder / "prefs.sqlite3", log);  // the next run
  EXPECT_EQ(Start()->Token(), token);
  EXPECT_FALSE(LogHas(token));

  // Another install draws another token; a stored value that is no token is replaced.
  EXPECT_NE(LocalPush::NewToken(), token);
  prefs->SetString(LocalPush::kTokenPref, "not a token");
  EXPECT_TRUE(std::regex_match(Start()->Token(), std::regex("[0-9a-f]{64}")));
}

TEST_F(LocalPushTest, WithoutPreferencesTheTokenIsNewEachRunAndTheLogSaysSo) {
  LocalPush first(folder.Path(), nullptr, log, nullptr);
  LocalPush second(folder.Path(), nullptr, log, nullptr);
  EXPECT_NE(first.Token(), second.Token());
  EXPECT_TRUE(log.Contains("its token is new in every run", LogLevel::Info));
  EXPECT_FALSE(LogHas(first.Token()));
}

// The token comes first, then each inbox message in order, once: the inbox is gone after, and a
// second dependency check raises nothing more.
TEST_F(LocalPushTest, TheInboxIsDeliveredOnceAfterTheFirstDependencyCheck) {
  WriteInbox(R"([
    {"from": "/topics/offers", "messageId": "m-1", "title": "Sale", "body": "Half price",
     "data": {"screen": "store"}},
    {"from": "crew-team"}
  ])");
  auto push = std::make_unique<LocalPush>(folder.Path(), prefs.get(), log, &queue);
  EXPECT_EQ(push->PendingMessages().size(), 2u);
  std::vector<std::string> order;
  push->onTokenReceived.ConnectUnowned([&](const PushToken&) { order.push_back("token"); });
  push->onMessageReceived.ConnectUnowned([&](const PushMessage& m) {
    order.push_back(m.from);
    messages.push_back(m);
  });
  push->CheckAndFixDependencies({});
  EXPECT_TRUE(order.empty()) << "delivered on the main thread";
  queue.Drain();
  EXPECT_EQ(order, (std::vector<std::string>{"token", "/topics/offers", "crew-team"}));
  EXPECT_EQ(messages[0].messageId, "m-1");
  EXPECT_EQ(messages[0].title, "Sale");
  EXPECT_EQ(messages[0].body, "Half price");
  EXPECT_EQ(messages[0].data.at("screen"), "store");
  EXPECT_FALSE(platform::FileExists(Inbox()));
  push->CheckAndFixDependencies({});
  queue.Drain();
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(LocalPushTest, OneMessageObjectIsAnInboxToo) {
  WriteInbox(R"({"from": "solo", "body": "hello"})");
  Start();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].from, "solo");
}

struct BadInbox {
  const char* name;
  const char* text;
  const char* says;
};
using crewtest::PrintTo;

class LocalPushBadInbox : public LocalPushTest, public ::testing::WithParamInterface<BadInbox> {};

// An inbox that does not read is an error naming the file and the fault; it stays for the
// developer to fix, and none of its messages is delivered.
TEST_P(LocalPushBadInbox, IsReportedKeptAndNotDelivered) {
  WriteInbox(GetParam().text);
  Start();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(tokens.size(), 1u) << "the token still comes";
  EXPECT_TRUE(platform::FileExists(Inbox()));
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(LogHas("push_inbox.json"));
  EXPECT_TRUE(LogHas(GetParam().says)) << log.Lines().back().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalPushBadInbox,
    ::testing::Values(BadInbox{"NotJson", "{\"from\": ", "line"},
                      BadInbox{"NotAList", "42", "a message object or a list"},
                      BadInbox{"NoSender", R"([{"from": "a"}, {"body": "b"}])",
                               "message 2: \"from\" (the sender) is missing"},
                      BadInbox{"UnknownField", R"({"from": "a", "titel": "x"})",
                               "unknown field \"titel\""},
                      BadInbox{"SenderNotText", R"({"from": 7})", "\"from\" must be a text"},
                      BadInbox{"DataNotTexts", R"({"from": "a", "data": {"n": 1}})",
                               "\"data\" member \"n\" must be a text"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
