/*
 * Reads typed values from the engine's settings, with out keeping whatever the caller put there
 * unless a valid value is found. In each overload a missing key is passed over silently, while a
 * value of the wrong JSON type is logged as a warning.
 */
#include "game/ads/ad_settings.h"

#include <utility>

#include "platform/app/settings.h"
#include "platform/engine.h"

namespace {

void Refuse(platform::Engine& engine, std::string_view key, const char* expected) {
  engine.GetLog().Warning("settings: " + std::string(key) + " must be " + expected +
                          "; it is not used");
}

}  // namespace

void AdSettings::Read(platform::Engine& engine, std::string_view key, std::string& out) {
  const platform::Json* value = engine.GetSettings().Find(key);
  if (value == nullptr) return;
  if (!value->is_string()) {
    Refuse(engine, key, "a text");
    return;
  }
  out = value->get<std::string>();
}

void AdSettings::Read(platform::Engine& engine, std::string_view key,
                      std::vector<std::string>& out) {
  const platform::Json* value = engine.GetSettings().Find(key);
  if (value == nullptr) return;
  std::vector<std::string> texts;
  if (value->is_array()) {
    for (const platform::Json& item : *value) {
      if (!item.is_string()) break;
      texts.push_back(item.get<std::string>());
    }
  }
  // The loop stops at the first item that is not a string, so a short count reveals a bad list:
  // ["a", 5, "b"] gives 1 text against 3 items and is refused whole. An empty array passes and
  // empties out.
  if (!value->is_array() || texts.size() != value->size()) {
    Refuse(engine, key, "a list of texts");
    return;
  }
  out = std::move(texts);
}

void AdSettings::Read(platform::Engine& engine, std::string_view key, bool& out) {
  const platform::Json* value = engine.GetSettings().Find(key);
  if (value == nullptr) return;
  // Nothing is converted: the number 1 or the text "true" is refused.
  if (!value->is_boolean()) {
    Refuse(engine, key, "true or false");
    return;
  }
  out = value->get<bool>();
}
