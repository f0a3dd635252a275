// The "ads" settings of the local ad services: the shipped ones are sound, and each bad or
// unknown key is one warning that makes unavailable exactly what it governs.
#include "platform/services/local_ad_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/local_ads_world.h"
#include "platform/io/json.h"
#include "platform/log.h"

namespace {

using platform::Json;
using platform::LogLevel;
using namespace platform::services;

TEST(LocalAdSettings, TheShippedSettingsServeEveryFormatWithoutAWarning) {
  const auto content =
      platform::ReadJsonFile(std::string(CREW_SOURCE_DIR) + "/content/settings.json");
  ASSERT_TRUE(content);
  platform::Log log;
  log.SetEcho(false);
  const LocalAdSettings s = ReadLocalAdSettings(&(*content)["ads"], log);
  // The message is built only when the check fails, so front() is not reached while the list is
  // empty.
  EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
  EXPECT_FALSE(s.sdkKey.empty()) << "a placeholder key ships";
  for (LocalAdService service : {LocalAdService::Primary, LocalAdService::Mediation}) {
    const auto& units = service == LocalAdService::Primary ? s.primaryUnits : s.mediationUnits;
    for (AdFormat format : LocalAdFormats(service)) {
      bool served = false;
      for (const LocalAdUnits& entry : units) {
        if (entry.format != format) continue;
        // The list must hold an id before front() is read below, so an empty one ends the test
        // here.
        ASSERT_FALSE(entry.ids.empty()) << entry.key;
        // Refusal gives the reason a unit is not served, as text; an empty text means that it is
        // served.
        EXPECT_EQ(s.Refusal(service, format, entry.ids.front()), "") << entry.key;
        served = true;
      }
      EXPECT_TRUE(served) << ToString(format);
    }
  }
}

// A row: the test settings with overrides (or no "ads" at all), the one warning they give, and
// which (service, format) then refuses its own unit; every other one is served.
struct BadKeyRow {
  const char* what;
  Json overrides;
  std::string warning;
  // An empty list means that the key is warned about but every unit is still served.
  std::vector<std::pair<LocalAdService, AdFormat>> refused;
  // When set, the reader gets a null pointer instead of an object, which is how absent settings
  // are passed in.
  bool noAds = false;
};

std::vector<std::pair<LocalAdService, AdFormat>> All(LocalAdService service) {
  std::vector<std::pair<LocalAdService, AdFormat>> all;
  for (AdFormat f : LocalAdFormats(service)) all.emplace_back(service, f);
  return all;
}

// The full set of pairs has two uses: as the expected refusals of a row that makes everything
// unavailable, and as the pairs the test walks through for each row.
std::vector<std::pair<LocalAdService, AdFormat>> Everything() {
  auto all = All(LocalAdService::Primary);
  for (const auto& p : All(LocalAdService::Mediation)) all.push_back(p);
  return all;
}

class LocalAdSettingsRows : public crewtest::LocalAdsWorld {
 protected:
  // The unit the test settings give the format (the first of its list).
  static std::string UnitOf(LocalAdService service, AdFormat format) {
    // The ids come from the settings without the row's overrides. A row may have removed or
    // emptied the very list that is looked up here, and the question to Refusal still needs the
    // usual id.
    const Json ads = AdsJson();
    const Json& units = ads[service == LocalAdService::Primary ? "primary" : "mediation"]["units"];
    const Json& unit = units[std::string(ToString(format))];
    // A format's unit may be written as a list of ids or as a single text, so both forms are read.
    return unit.is_array() ? unit[0].get<std::string>() : unit.get<std::string>();
  }
};

TEST_F(LocalAdSettingsRows, EachBadKeyIsOneWarningAndGovernsWhatItSays) {
  using S = LocalAdService;
  using F = AdFormat;
  // Each row breaks one thing, so the single warning and the refusals can be traced to it. How far
  // the damage reaches depends on the key: a latency of 31, just past the limit of 30, refuses
  // every format of both services, a missing mediation object only that service's formats, an
  // empty rectangle list one pair, and a wrong testMode none.
  const BadKeyRow rows[] = {
      {"no ads settings", {}, "there are no \"ads\" settings", Everything(), true},
      {"test mode of the wrong type",
       {{"testMode", "yes"}},
       "ads.testMode must be true or false",
       {}},
      {"consent of the wrong type",
       {{"consentRequired", 1}},
       "ads.consentRequired must be true or false, not 1; consent is asked for",
       {}},
      {"a latency out of range",
       {{"loadLatencySeconds", 31}},
       "ads.loadLatencySeconds must be a number of seconds from 0 to 30",
       Everything()},
      {"an unknown format to fail",
       {{"fail", {"Popup"}}},
       "ads.fail must be a list of ad formats",
       Everything()},
      {"test devices of the wrong type",
       {{"primary", {{"testDeviceHashes", "abc"}}}},
       "ads.primary.testDeviceHashes must be a list",
       {}},
      {"an unknown key", {{"fillrate", 0.5}}, "ads.fillrate is not a setting", {}},
      {"an unknown unit key",
       {{"primary", {{"units", {{"Bannner", {"x"}}}}}}},
       "ads.primary.units.Bannner is not a setting",
       {}},
      {"no mediation settings",
       {{"mediation", nullptr}},
       "ads.mediation is missing; the mediation service serves no ads",
       All(S::Mediation)},
      {"primary units that are no object",
       {{"primary", {{"units", {"Banner"}}}}},
       "ads.primary.units is not an object",
       All(S::Primary)},
      {"one rectangle list empty",
       {{"primary", {{"units", {{"MediumRectangle", Json::array()}}}}}},
       "ads.primary.units.MediumRectangle must be a non-empty list",
       {{S::Primary, F::MediumRectangle}}},
  };
  for (const BadKeyRow& row : rows) {
    SCOPED_TRACE(row.what);
    platform::Log log;
    log.SetEcho(false);
    const Json ads = AdsJson(row.overrides);
    const LocalAdSettings s = ReadLocalAdSettings(row.noAds ? nullptr : &ads, log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // The row's text may be just a part of the warning, so it is searched for rather than compared
    // whole.
    EXPECT_NE(log.Lines()[0].text.find(row.warning), std::string::npos) << log.Lines()[0].text;
    // All pairs are checked, not only the listed ones, so a key that makes too much unavailable
    // fails the test just as one that makes too little does. For the empty rectangle list, the
    // primary MediumRectangle must be refused while the mediation one is still served.
    for (const auto& [service, format] : Everything()) {
      const bool refused = std::find(row.refused.begin(), row.refused.end(),
                                     std::pair{service, format}) != row.refused.end();
      const std::string refusal = s.Refusal(service, format, UnitOf(service, format));
      EXPECT_EQ(!refusal.empty(), refused) << ToString(format) << ": " << refusal;
    }
  }
}

TEST(LocalAdSettings, CommentKeysAreNotesNotSettings) {
  // The note's key differs from the real fillRate only by its prefix, and the value 0.25 read
  // below shows that the real key is still taken.
  const Json ads = {{"// fillRate", "a note"},
                    {"fillRate", 0.25},
                    {"primary", {{"// units", "a note"}, {"units", Json::object()}}}};
  platform::Log log;
  log.SetEcho(false);
  const LocalAdSettings s = ReadLocalAdSettings(&ads, log);
  EXPECT_EQ(s.fillRate, 0.25);
  // These settings leave out much, so other warnings may be logged; the test only asks that no
  // line names a key starting with the comment marks.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("// "), std::string::npos) << line.text;
  }
}

}  // namespace
