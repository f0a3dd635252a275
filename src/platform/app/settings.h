// Settings: the game's configuration values (content/settings.json, then the data folder's
// settings.json over it), looked up by dotted keys such as "links.privacyPolicy".
#pragma once

#include <string>
#include <string_view>

#include "platform/io/json.h"

namespace platform {

// Configuration values by dotted key.
class Settings {
 public:
  // Deep-merges an object over the current values (objects merge, everything else replaces).
  void Merge(const Json& values);
  // The value at a dotted key, or null.
  const Json* Find(std::string_view dottedKey) const;
  std::string GetString(std::string_view key, const std::string& fallback = {}) const;
  double GetNumber(std::string_view key, double fallback = 0.0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  const Json& All() const { return values_; }

  // The value at a dotted key inside any JSON object, or null.
  static const Json* FindIn(const Json& root, std::string_view dottedKey);

 private:
  Json values_ = Json::object();
};

}  // namespace platform
