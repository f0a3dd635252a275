/*
 * Turns the "ads" settings object into a LocalAdSettings and later decides from it whether a load
 * for a given unit may be served. Reader goes through the object once: flags, numbers, failing
 * formats, then the two services. A bad value inside the object does not stop the reading; it is
 * logged and, where it makes ads unavailable, kept as a problem text. Refusal checks those texts
 * from the widest to the narrowest.
 */
#include "platform/services/local_ad_settings.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "platform/app/settings.h"
#include "platform/log.h"

namespace platform::services {

namespace {

// The ad network serves its published sample units to every app (they always give test ads).
constexpr std::string_view kSamplePublisher = "ca-app-pub-3940256099942544/";

constexpr double kMaxLatencySeconds = 30.0;
constexpr double kMaxRewardedSeconds = 60.0;

// The primary network's unit keys: the right medium rectangle has a list of its own.
struct UnitKey {
  const char* name;
  AdFormat format;
};
constexpr UnitKey kPrimaryUnitKeys[] = {
    {"AppOpen", AdFormat::AppOpen},
    {"Banner", AdFormat::Banner},
    {"MediumRectangle", AdFormat::MediumRectangle},
    {"RightMediumRectangle", AdFormat::MediumRectangle},
    {"Interstitial", AdFormat::Interstitial},
    {"Rewarded", AdFormat::Rewarded},
    {"RewardedInterstitial", AdFormat::RewardedInterstitial},
};
// There is no RewardedInterstitial key here, so Refusal finds no entry of that format for
// mediation and answers that the service serves none. LocalAdFormats holds a matching list, to be
// changed together with this one.
constexpr UnitKey kMediationUnitKeys[] = {
    {"Banner", AdFormat::Banner},     {"MediumRectangle", AdFormat::MediumRectangle},
    {"AppOpen", AdFormat::AppOpen},   {"Interstitial", AdFormat::Interstitial},
    {"Rewarded", AdFormat::Rewarded},
};

// ParseAdFormat accepts only the names of these formats, and the primary service's list in
// LocalAdFormats is a copy of them, so a new format is unknown to both until it is added here.
constexpr AdFormat kAllFormats[] = {AdFormat::Banner,   AdFormat::MediumRectangle,
                                    AdFormat::AppOpen,  AdFormat::Interstitial,
                                    AdFormat::Rewarded, AdFormat::RewardedInterstitial};

std::string FormatList() {
  std::string list;
  for (AdFormat f : kAllFormats) list += (list.empty() ? "" : ", ") + std::string(ToString(f));
  return list;
}

// JSON has no comment syntax, so a key such as "//note" serves as one and raises no unknown-key
// warning. Searching backwards from position 0 can match only at the start, which makes this a
// prefix test.
bool IsComment(const std::string& key) {
  return key.rfind("//", 0) == 0;
}

bool IsRewarded(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// Reads one "ads" object into a LocalAdSettings, warning once per bad or unknown key.
class Reader {
 public:
  Reader(LocalAdSettings& out, Log& log) : out_(out), log_(log) {}

  void Read(const Json* ads) {
    // Without a usable object each unit key still gets an entry carrying the reason, and
    // everyFormatProblem makes Refusal turn down each load before it looks at units.
    if (ads == nullptr || !ads->is_object()) {
      const std::string why = ads == nullptr ? "there are no \"ads\" settings"
                                             : "the \"ads\" settings are not an object";
      Warn(why, "the local ad services serve no ads");
      out_.everyFormatProblem = why;
      NoUnits("ads.primary", kPrimaryUnitKeys, out_.primaryUnits, why);
      NoUnits("ads.mediation", kMediationUnitKeys, out_.mediationUnits, why);
      return;
    }
    CheckKeys(*ads, "ads",
              {"testMode", "consentRequired", "fillRate", "loadLatencySeconds", "rewardedSeconds",
               "neverAnswer", "fail", "primary", "mediation"});
    ReadFlags(*ads);
    ReadNumbers(*ads);
    ReadFailing(*ads);
    ReadPrimary(*ads);
    ReadMediation(*ads);
  }

 private:
  void Warn(const std::string& problem, const std::string& consequence) {
    log_.Warning("Ad settings: " + problem + "; " + consequence);
  }

  void CheckKeys(const Json& object, const std::string& at, std::vector<std::string> known) {
    for (const auto& member : object.items()) {
      const std::string& key = member.key();
      if (IsComment(key) || std::find(known.begin(), known.end(), key) != known.end()) continue;
      log_.Warning("Ad settings: " + at + "." + key +
                   " is not a setting of the local ad services; it is ignored");
    }
  }

  // A bool at key: missing keeps the default; a bad one warns and keeps badValue.
  bool Flag(const Json& ads, const char* key, bool& out, bool badValue, const char* consequence) {
    const auto it = ads.find(key);
    if (it == ads.end()) return true;
    if (it->is_boolean()) {
      out = it->get<bool>();
      return true;
    }
    out = badValue;
    Warn(std::string("ads.") + key + " must be true or false, not " + JsonExcerpt(*it),
         consequence);
    return false;
  }

  // A bad testMode or consentRequired falls back to a definite value and ads can still be served,
  // with consent asked for rather than skipped. A bad neverAnswer instead blocks every format
  // through everyFormatProblem.
  void ReadFlags(const Json& ads) {
    Flag(ads, "testMode", out_.testMode, false, "test mode is off");
    Flag(ads, "consentRequired", out_.consentRequired, true, "consent is asked for");
    if (!Flag(ads, "neverAnswer", out_.neverAnswer, false, "no ads are served")) {
      out_.everyFormatProblem = "ads.neverAnswer is not true or false";
    }
  }

  // A number at key within [low, high] (above low when lowOpen); "" or the problem.
  std::string Number(const Json& ads, const char* key, double low, bool lowOpen, double high,
                     const char* range, double& out) {
    const auto it = ads.find(key);
    if (it == ads.end()) return "";
    // Anything but a number becomes NaN, which fails the finite test below, so a text and an
    // out-of-range number share one error path and out keeps its default. With low 0 and lowOpen
    // set, 0 is refused and 0.1 accepted; the upper bound is inclusive either way.
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    if (std::isfinite(v) && (lowOpen ? v > low : v >= low) && v <= high) {
      out = v;
      return "";
    }
    return std::string("ads.") + key + " must be " + range + ", not " + JsonExcerpt(*it);
  }

  void ReadNumbers(const Json& ads) {
    // Each tuple carries a pointer to the field to fill. A fillRate of 1.5, for example, leaves
    // the field alone, logs a warning and blocks all formats. If both values are bad, both are
    // logged but everyFormatProblem keeps the later one.
    for (const auto& [key, high, range, out] :
         {std::tuple{"fillRate", 1.0, "a number from 0 to 1", &out_.fillRate},
          std::tuple{"loadLatencySeconds", kMaxLatencySeconds, "a number of seconds from 0 to 30",
                     &out_.loadLatencySeconds}}) {
      const std::string problem = Number(ads, key, 0.0, false, high, range, *out);
      if (problem.empty()) continue;
      Warn(problem, "no ads are served");
      out_.everyFormatProblem = std::string("ads.") + key + " is out of range";
    }
    // The lower bound is open here: a countdown of 0 would never reach onFinished, as
    // LocalAdScreen::Tick ignores an overlay with no seconds left. A bad value blocks the rewarded
    // formats and leaves the others available.
    const std::string problem =
        Number(ads, "rewardedSeconds", 0.0, true, kMaxRewardedSeconds,
               "a number of seconds above 0 and at most 60", out_.rewardedSeconds);
    if (!problem.empty()) {
      Warn(problem, "rewarded ads are unavailable");
      out_.rewardedProblem = "ads.rewardedSeconds is out of range";
    }
  }

  void ReadFailing(const Json& ads) {
    const auto it = ads.find("fail");
    if (it == ads.end()) return;
    std::vector<AdFormat> failing;
    bool ok = it->is_array();
    // The loop stops at the first entry that is not a known format name. The list counts whole or
    // not at all: one valid name followed by the number 5 leaves out_.failing untouched and blocks
    // every format.
    for (std::size_t i = 0; ok && i < it->size(); ++i) {
      AdFormat format;
      ok = (*it)[i].is_string() && ParseAdFormat((*it)[i].get<std::string>(), format);
      if (ok) failing.push_back(format);
    }
    if (ok) {
      out_.failing = std::move(failing);
      return;
    }
    Warn("ads.fail must be a list of ad formats (" + FormatList() + "), not " + JsonExcerpt(*it),
         "no ads are served");
    out_.everyFormatProblem = "ads.fail is not a list of ad formats";
  }

  // The service object at key (ads.primary, ads.mediation), or null after a warning.
  const Json* Service(const Json& ads, const char* key, const char* consequence) {
    const auto it = ads.find(key);
    if (it != ads.end() && it->is_object()) return &*it;
    Warn(std::string("ads.") + key + (it == ads.end() ? " is missing" : " is not an object"),
         consequence);
    return nullptr;
  }

  template <std::size_t N>
  void NoUnits(const std::string& at, const UnitKey (&keys)[N], std::vector<LocalAdUnits>& out,
               const std::string& why) {
    // One entry per key, without ids but with the reason, so that Refusal still finds the format
    // and can give the cause.
    for (const UnitKey& k : keys) out.push_back({at + ".units." + k.name, k.format, {}, why});
  }

  // Reads the units object of a service; each key holds a list (lists) or one id (!lists).
  template <std::size_t N>
  void ReadUnits(const Json& service, const std::string& at, const UnitKey (&keys)[N], bool lists,
                 const char* serviceName, std::vector<LocalAdUnits>& out) {
    const auto units = service.find("units");
    if (units == service.end() || !units->is_object()) {
      const std::string why =
          at + ".units " + (units == service.end() ? "is missing" : "is not an object");
      Warn(why, std::string("the ") + serviceName + " serves no ads");
      NoUnits(at, keys, out, why);
      return;
    }
    std::vector<std::string> known;
    for (const UnitKey& k : keys) known.push_back(k.name);
    CheckKeys(*units, at + ".units", known);
    for (const UnitKey& k : keys) {
      LocalAdUnits entry{at + ".units." + k.name, k.format, {}, ""};
      const auto it = units->find(k.name);
      const char* want =
          lists ? "a non-empty list of ad unit ids" : "an ad unit id (a non-empty text)";
      if (it == units->end()) {
        entry.problem = entry.key + " is missing";
      } else if (!ReadIds(*it, lists, entry.ids)) {
        entry.problem = entry.key + " must be " + want + ", not " + JsonExcerpt(*it);
      }
      if (!entry.problem.empty()) {
        Warn(entry.problem, std::string("the ") + serviceName + "'s " +
                                std::string(ToString(k.format)) + " ads are unavailable");
      }
      out.push_back(std::move(entry));
    }
  }

  static bool ReadIds(const Json& value, bool lists, std::vector<std::string>& ids) {
    auto good = [](const Json& v) {
      return v.is_string() && !v.get_ref<const std::string&>().empty();
    };
    if (!lists) {
      if (!good(value)) return false;
      ids.push_back(value.get<std::string>());
      return true;
    }
    // An empty list fails like a wrong type, so a caller that allows one must test for it first,
    // as ReadPrimary does.
    if (!value.is_array() || value.empty()) return false;
    for (const Json& v : value) {
      if (!good(v)) return false;
      ids.push_back(v.get<std::string>());
    }
    return true;
  }

  void ReadPrimary(const Json& ads) {
    const Json* primary = Service(ads, "primary", "the ad network serves no ads");
    if (primary == nullptr) {
      NoUnits("ads.primary", kPrimaryUnitKeys, out_.primaryUnits, "ads.primary is missing");
      return;
    }
    CheckKeys(*primary, "ads.primary", {"units", "testDeviceHashes"});
    ReadUnits(*primary, "ads.primary", kPrimaryUnitKeys, true, "ad network", out_.primaryUnits);
    const auto hashes = primary->find("testDeviceHashes");
    if (hashes == primary->end()) return;
    std::vector<std::string> ids;
    // An empty list is valid and names no test devices, but ReadIds would reject it. The is_array
    // test matters because empty() is also true for null and for an empty object, which must still
    // reach the warning.
    if (hashes->empty() && hashes->is_array()) return;
    if (ReadIds(*hashes, true, ids)) {
      out_.testDeviceHashes = std::move(ids);
    } else {
      Warn("ads.primary.testDeviceHashes must be a list of hashed device ids, not " +
               JsonExcerpt(*hashes),
           "no test devices are named");
    }
  }

  void ReadMediation(const Json& ads) {
    const Json* mediation = Service(ads, "mediation", "the mediation service serves no ads");
    if (mediation == nullptr) {
      NoUnits("ads.mediation", kMediationUnitKeys, out_.mediationUnits, "ads.mediation is missing");
      return;
    }
    CheckKeys(*mediation, "ads.mediation", {"sdkKey", "units"});
    const auto key = mediation->find("sdkKey");
    if (key != mediation->end() && key->is_string() &&
        !key->get_ref<const std::string&>().empty()) {
      out_.sdkKey = key->get<std::string>();
    } else {
      // The value is a credential: the message says what is wrong, never what it holds.
      Warn(std::string("ads.mediation.sdkKey ") +
               (key == mediation->end() ? "is missing" : "must be a non-empty text"),
           "the mediation service will not start");
    }
    // The units are read even when the key was bad, so one run reports the faults of both.
    ReadUnits(*mediation, "ads.mediation", kMediationUnitKeys, false, "mediation service",
              out_.mediationUnits);
  }

  LocalAdSettings& out_;
  Log& log_;
};

}  // namespace

const std::vector<AdFormat>& LocalAdFormats(LocalAdService service) {
  static const std::vector<AdFormat> primary(std::begin(kAllFormats), std::end(kAllFormats));
  static const std::vector<AdFormat> mediation = {AdFormat::Banner, AdFormat::MediumRectangle,
                                                  AdFormat::AppOpen, AdFormat::Interstitial,
                                                  AdFormat::Rewarded};
  return service == LocalAdService::Primary ? primary : mediation;
}

bool IsSampleAdUnit(const std::string& unit) {
  return unit.rfind(kSamplePublisher, 0) == 0;
}

// The match is exact, including case. On false, format is left unwritten and must not be read;
// ReadFailing passes an uninitialised one and uses it only after true.
bool ParseAdFormat(const std::string& name, AdFormat& format) {
  for (AdFormat f : kAllFormats) {
    if (name == ToString(f)) {
      format = f;
      return true;
    }
  }
  return false;
}

// Returns an empty text when the load may be served, otherwise the reason. Checks run from the
// widest cause to the narrowest: a problem for all formats, one for the rewarded formats, a format
// listed to fail, then the unit itself.
std::string LocalAdSettings::Refusal(LocalAdService service, AdFormat format,
                                     const std::string& unit) const {
  const std::string name(ToString(format));
  if (!everyFormatProblem.empty()) return name + " ads are unavailable: " + everyFormatProblem;
  if (IsRewarded(format) && !rewardedProblem.empty())
    return name + " ads are unavailable: " + rewardedProblem;
  if (std::find(failing.begin(), failing.end(), format) != failing.end())
    return name + " ads always fail to load here (ads.fail)";
  const auto& units = service == LocalAdService::Primary ? primaryUnits : mediationUnits;
  std::string problem;
  std::string keys;
  // Several entries can share a format: for the primary network's MediumRectangle both of its keys
  // are searched, and a unit in either list is accepted at once. If neither holds it, the first
  // recorded problem is reported, or else the closing message names both keys.
  for (const LocalAdUnits& entry : units) {
    if (entry.format != format) continue;
    if (std::find(entry.ids.begin(), entry.ids.end(), unit) != entry.ids.end()) return "";
    if (problem.empty()) problem = entry.problem;
    keys += (keys.empty() ? "" : ", ") + entry.key;
  }
  const char* serviceName = service == LocalAdService::Primary ? "ad network" : "mediation service";
  if (keys.empty()) return std::string("the ") + serviceName + " serves no " + name + " ads";
  if (!problem.empty()) return name + " ads are unavailable: " + problem;
  // A sample unit needs no listing in the settings, but this comes after the problem test, so a
  // format with a recorded problem refuses it too.
  if (service == LocalAdService::Primary && IsSampleAdUnit(unit)) return "";
  return "'" + unit + "' is not one of this game's " + name + " ad units (see " + keys + ")";
}

LocalAdSettings ReadLocalAdSettings(const Json* ads, Log& log) {
  LocalAdSettings out;
  Reader(out, log).Read(ads);
  return out;
}

// A null pointer from Find is fine here: Read treats it as missing "ads" settings, and the result
// is a complete object that refuses each load.
LocalAdSettings ReadLocalAdSettings(const Settings& settings, Log& log) {
  return ReadLocalAdSettings(settings.Find("ads"), log);
}

}  // namespace platform::services
