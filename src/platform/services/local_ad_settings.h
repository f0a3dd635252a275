// LocalAdSettings: how the local ad network and the local mediation service behave and which ad
// units they serve, read once from the settings' "ads" object. A bad value is reported once, when
// the settings are read, and makes what it governs unavailable: every load it touches fails with
// a clear error and the game plays on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/services/ad_types.h"

namespace platform {
class Log;
class Settings;
}  // namespace platform

namespace platform::services {

// Which of the two local ad services a request goes to.
enum class LocalAdService { Primary, Mediation };

// The ad units of one settings key ("ads.primary.units.Banner") and whether they can be used.
struct LocalAdUnits {
  std::string key;  // the dotted settings key
  AdFormat format = AdFormat::Banner;
  std::vector<std::string> ids;
  std::string problem;  // why the key is unusable ("" when it is fine)
};

// What the "ads" settings say, checked.
struct LocalAdSettings {
  bool testMode = false;
  bool consentRequired = true;
  double fillRate = 1.0;            // share of loads that get an ad, 0..1
  double loadLatencySeconds = 0.5;  // real seconds before a load or the start-up answers
  double rewardedSeconds = 5.0;     // how long a rewarded video runs before it grants
  bool neverAnswer = false;         // loads and the start-up never answer
  std::vector<AdFormat> failing;    // formats whose loads always fail
  std::vector<std::string> testDeviceHashes;
  std::string sdkKey;  // the mediation key: a credential, never written to a log

  // A bad setting that governs every format ("" when there is none).
  std::string everyFormatProblem;
  // A bad setting that governs the rewarded formats ("" when there is none).
  std::string rewardedProblem;
  std::vector<LocalAdUnits> primaryUnits;
  std::vector<LocalAdUnits> mediationUnits;

  // Why a load of unit for format from service cannot be served because of the settings, or ""
  // when it may be (the fill rate still decides).
  std::string Refusal(LocalAdService service, AdFormat format, const std::string& unit) const;
};

// The formats each service serves, in the order of their settings keys.
const std::vector<AdFormat>& LocalAdFormats(LocalAdService service);

// True for the ad network's published sample units, which serve test ads to every app.
bool IsSampleAdUnit(const std::string& unit);

// The ad format named as in settings and logs ("Banner", "RewardedInterstitial"), if it is one.
bool ParseAdFormat(const std::string& name, AdFormat& format);

// Reads and checks an "ads" settings object (null: there is none); logs one warning for each bad
// or unknown key. The mediation key is never part of a message.
LocalAdSettings ReadLocalAdSettings(const Json* ads, Log& log);
// The same for the engine's settings ("ads").
LocalAdSettings ReadLocalAdSettings(const Settings& settings, Log& log);

}  // namespace platform::services
