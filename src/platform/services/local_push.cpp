/*
 * Prepares a registration token and a list of scripted messages during construction, then hands
 * both to listeners after the first dependency check. The constructor fills token_ and inbox_ but
 * raises nothing; the first call of CheckAndFixDependencies answers its caller and then runs
 * DeliverStart, so listeners must be connected by then. Parsing is all or nothing: one bad entry
 * leaves inbox_ empty and the file where it is.
 */
#include "platform/services/local_push.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "platform/app/main_thread.h"
#include "platform/io/files.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"

namespace platform::services {
namespace {

constexpr std::size_t kTokenBytes = 32;

// Accepts exactly 64 characters, two per token byte, and no upper-case digits: the form NewToken
// writes. A stored value that fails here is replaced by LoadToken.
bool IsToken(const std::string& text) {
  return text.size() == 2 * kTokenBytes && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Reads the optional text member key of entry into out; false with error set when it is there
// but not a text.
bool ReadText(const Json& entry, const char* key, std::string& out, const std::string& where,
              std::string& error) {
  const auto it = entry.find(key);
  if (it == entry.end()) return true;
  if (!it->is_string()) {
    error = where + ": \"" + key + "\" must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadMessage(const Json& entry, const std::string& where, PushMessage& message,
                 std::string& error) {
  if (!entry.is_object()) {
    error = where + " must be an object";
    return false;
  }
  // Unknown names are refused so that a misspelt field such as "titel" is reported instead of
  // silently losing its text.
  for (const auto& [key, value] : entry.items()) {
    static constexpr std::array<const char*, 5> kKnown{"from", "messageId", "title", "body",
                                                       "data"};
    if (std::find_if(kKnown.begin(), kKnown.end(), [&](const char* k) { return key == k; }) ==
        kKnown.end()) {
      error = where + ": unknown field \"" + key + "\"";
      return false;
    }
    (void)value;
  }
  // ReadText lets a missing member pass, so the required one needs its own check; an empty text is
  // still accepted.
  if (!entry.contains("from")) {
    error = where + ": \"from\" (the sender) is missing";
    return false;
  }
  if (!ReadText(entry, "from", message.from, where, error) ||
      !ReadText(entry, "messageId", message.messageId, where, error) ||
      !ReadText(entry, "title", message.title, where, error) ||
      !ReadText(entry, "body", message.body, where, error)) {
    return false;
  }
  if (const auto data = entry.find("data"); data != entry.end()) {
    if (!data->is_object()) {
      error = where + ": \"data\" must be an object of texts";
      return false;
    }
    for (const auto& [key, value] : data->items()) {
      if (!value.is_string()) {
        error = where + ": \"data\" member \"" + key + "\" must be a text";
        return false;
      }
      message.data[key] = value.get<std::string>();
    }
  }
  return true;
}

}  // namespace

LocalPush::LocalPush(std::string dataFolder, Prefs* prefs, Log& log, MainThreadQueue* mainThread)
    : log_(log), mainThread_(mainThread) {
  // Must come before LoadInbox, which takes an empty path to mean there is no inbox.
  if (!dataFolder.empty()) inboxPath_ = PathCombine(dataFolder, kInboxFileName);
  LoadToken(prefs);
  LoadInbox();
}

void LocalPush::LoadToken(Prefs* prefs) {
  if (prefs != nullptr) token_ = prefs->GetString(kTokenPref, "");
  // Without preferences token_ is still empty here, fails the check and gets a new value.
  if (IsToken(token_)) return;
  token_ = NewToken();
  if (prefs != nullptr) {
    prefs->SetString(kTokenPref, token_);
    prefs->Save();
  } else {
    log_.Info("Push messaging has no preferences store: its token is new in every run");
  }
}

void LocalPush::LoadInbox() {
  if (inboxPath_.empty() || !FileExists(inboxPath_)) return;
  std::string error;
  const std::optional<Json> doc = ReadJsonFile(inboxPath_, &error);
  std::optional<std::vector<PushMessage>> messages;
  if (doc) messages = ReadInbox(*doc, error);
  if (!messages) {
    log_.Error("The push inbox '" + inboxPath_ + "' is not delivered: " + error);
    return;
  }
  inbox_ = std::move(*messages);
}

// An empty list is a valid inbox with no messages, unlike nullopt, which means an error.
std::optional<std::vector<PushMessage>> LocalPush::ReadInbox(const Json& doc, std::string& error) {
  std::vector<PushMessage> messages;
  if (doc.is_object()) {
    PushMessage message;
    if (!ReadMessage(doc, "the message", message, error)) return std::nullopt;
    messages.push_back(std::move(message));
    return messages;
  }
  if (!doc.is_array()) {
    error = "it must hold a message object or a list of them";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < doc.size(); ++i) {
    PushMessage message;
    if (!ReadMessage(doc[i], "message " + std::to_string(i + 1), message, error)) {
      return std::nullopt;
    }
    messages.push_back(std::move(message));
  }
  return messages;
}

std::string LocalPush::NewToken() {
  std::array<unsigned char, kTokenBytes> bytes{};
  // RAND_bytes returns 1 on success; after any other result each byte is refilled from
  // random_device.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(2 * bytes.size());
  for (const unsigned char b : bytes) {
    // High half first: the byte 0xA7 becomes "a7".
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0xF]);
  }
  return token;
}

void LocalPush::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
  const bool first = !started_;
  // Set before the answer is posted, so a second call made before the queue drains does not
  // deliver again.
  started_ = true;
  // The lambda keeps a bare this, so the service must outlive the queued answer.
  auto answer = [this, first, onResult = std::move(onResult)] {
    if (onResult) onResult(DependencyStatus::Available);
    if (first) DeliverStart();
  };
  if (mainThread_ != nullptr) {
    mainThread_->Post(std::move(answer));
  } else {
    answer();
  }
}

void LocalPush::DeliverStart() {
  onTokenReceived.Emit(PushToken{token_});
  // Emptied before the message events, so a listener that asks PendingMessages sees none left;
  // during the token event they are still listed.
  std::vector<PushMessage> messages = std::move(inbox_);
  inbox_.clear();
  for (const PushMessage& message : messages) onMessageReceived.Emit(message);
  // With no messages the file is left alone, which keeps a refused inbox in place.
  if (!messages.empty() && !DeleteFile(inboxPath_)) {
    log_.Error("The push inbox '" + inboxPath_ + "' was delivered but could not be removed");
  }
}

}  // namespace platform::services
