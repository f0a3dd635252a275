// LocalPush: the push messaging service of a game run on this machine: a registration token of
// its own, and messages scripted in the data folder's "push_inbox.json".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/services/push.h"

namespace platform {
class Log;
class MainThreadQueue;
class Prefs;
}  // namespace platform

namespace platform::services {

// The token is 64 random hex digits made on the first start and kept in the preferences
// ("PushToken"), so it stays the same from run to run (without preferences, a new one per run);
// it is never written to the log. The inbox is read when the service is made: one message object
// or a list of them, each {"from": text (required), "messageId", "title", "body": texts,
// "data": {key: text}}. Right after the first dependency check has answered, the token is
// raised, then each message in order, and the inbox file is removed: each scripted message
// arrives once, as a push does. An inbox that does not read as that is reported as an error
// naming the file and what is wrong, left where it is, and nothing of it is delivered.
class LocalPush : public PushService {
 public:
  static constexpr const char* kInboxFileName = "push_inbox.json";
  static constexpr const char* kTokenPref = "PushToken";

  // Answers and events go through mainThread (at its next drain), or at once without one.
  LocalPush(std::string dataFolder, Prefs* prefs, Log& log, MainThreadQueue* mainThread);

  // Always Available; the first answer is followed by the token and the inbox's messages.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;
  const ServiceAppInfo& DefaultApp() override { return app_; }

  // The token of this install. A secret: never log it.
  const std::string& Token() const { return token_; }
  // Inbox messages not delivered yet.
  const std::vector<PushMessage>& PendingMessages() const { return inbox_; }

  // The messages of an inbox document, or nothing with error set.
  static std::optional<std::vector<PushMessage>> ReadInbox(const Json& doc, std::string& error);
  // 64 lower-case hex digits from the system's secure random source.
  static std::string NewToken();

 private:
  void LoadToken(Prefs* prefs);
  void LoadInbox();
  void DeliverStart();

  std::string inboxPath_;
  Log& log_;
  MainThreadQueue* mainThread_;
  ServiceAppInfo app_{"local"};
  std::string token_;
  std::vector<PushMessage> inbox_;
  bool started_ = false;
};

}  // namespace platform::services
