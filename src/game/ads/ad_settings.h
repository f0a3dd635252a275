// AdSettings: the ad controllers' configuration (unit ids, the mediation key, test mode, the
// test devices), read from the game's settings. A key that is present replaces the field's
// value; a key of the wrong type is reported once, by name only (never its value), and the field
// keeps what it had.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"

// Static only.
class AdSettings {
 public:
  static void Read(platform::Engine& engine, std::string_view key, std::string& out);
  static void Read(platform::Engine& engine, std::string_view key, std::vector<std::string>& out);
  static void Read(platform::Engine& engine, std::string_view key, bool& out);
};
