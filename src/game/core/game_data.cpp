#include "game/core/game_data.h"

#include <array>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/registry.h"
#include "platform/render/assets.h"

namespace {

using platform::Json;

// Enumerator names by value; the index is the value.
constexpr std::array<const char*, 6> kToolNames = {"Hand",     "Sponge", "Mop",
                                                   "TrashBin", "Bucket", "Washer"};
constexpr std::array<const char*, 2> kModeNames = {"House", "Office"};
constexpr std::array<const char*, 8> kStoreProductNames = {"Sponge", "Mop",  "TrashBin", "Bucket",
                                                           "Washer", "Wall", "Floor",    "Car"};
constexpr std::array<const char*, 6> kHeroPowerNames = {
    "MopPower", "SpongePower", "TrashBinCapacity", "HeroSpeed", "MissionMoney", "MissionStar"};
constexpr std::array<const char*, 8> kTaskTypeNames = {
    "CollectSponge", "CollectMop",  "CollectTrashBin", "CollectBucket",
    "Other",         "RemoveStain", "CollectBody",     "CollectTrash"};

template <class E, std::size_t N>
std::string NameOf(E value, const std::array<const char*, N>& names) {
  const auto i = static_cast<std::int32_t>(value);
  if (i >= 0 && static_cast<std::size_t>(i) < N) return names[static_cast<std::size_t>(i)];
  return std::to_string(i);
}

template <std::size_t N>
std::vector<std::pair<std::string, int>> EnumTable(const std::array<const char*, N>& names) {
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t i = 0; i < N; ++i) out.emplace_back(names[i], static_cast<int>(i));
  return out;
}

// How many enumerators each enumeration has (values run from 0 without gaps).
template <class E>
constexpr int EnumCount() {
  if constexpr (std::is_same_v<E, Tools>) return static_cast<int>(kToolNames.size());
  if constexpr (std::is_same_v<E, Modes>) return static_cast<int>(kModeNames.size());
  if constexpr (std::is_same_v<E, StoreProducts>)
    return static_cast<int>(kStoreProductNames.size());
  if constexpr (std::is_same_v<E, HeroPowers>) return static_cast<int>(kHeroPowerNames.size());
  if constexpr (std::is_same_v<E, TaskType>) return static_cast<int>(kTaskTypeNames.size());
  return 0;
}

// Every persisted member of the record, in the file's order. Record is GameData or const
// GameData; visit(name, field) is called once per member.
template <class Record, class Visit>
void ForEachMember(Record& d, Visit&& visit) {
  visit("hashData", d.hashData);
  visit("Tutorial", d.Tutorial);
  visit("CollectTools", d.CollectTools);
  visit("FirstMission", d.FirstMission);
  visit("UseToolTutorial", d.UseToolTutorial);
  visit("CleanDirtyTools", d.CleanDirtyTools);
  visit("CheckComputer", d.CheckComputer);
  visit("NextMission", d.NextMission);
  visit("ToSafeHouse", d.ToSafeHouse);
  visit("showWelcome", d.showWelcome);
  visit("ShowColors", d.ShowColors);
  visit("ShowLook", d.ShowLook);
  visit("ShowMove", d.ShowMove);
  visit("Money", d.Money);
  visit("Stars", d.Stars);
  visit("GameLevel", d.GameLevel);
  visit("CurrentProgress", d.CurrentProgress);
  visit("CurrentMode", d.CurrentMode);
  visit("MissionIndex", d.MissionIndex);
  visit("MissionsPlayed", d.MissionsPlayed);
  visit("OfcModeUnlocked", d.OfcModeUnlocked);
  visit("OfcMode_AdCount", d.OfcMode_AdCount);
  visit("VehicleIndex", d.VehicleIndex);
  visit("VehicleTexture", d.VehicleTexture);
  visit("InMission", d.InMission);
  visit("MissionTasks", d.MissionTasks);
  visit("Mops", d.Mops);
  visit("MopPower", d.MopPower);
  visit("MopTextureIndex", d.MopTextureIndex);
  visit("Sponges", d.Sponges);
  visit("SpongePower", d.SpongePower);
  visit("SpongeTextureIndex", d.SpongeTextureIndex);
  visit("TrashBins", d.TrashBins);
  visit("TrashCapacity", d.TrashCapacity);
  visit("TrashBinTextureIndex", d.TrashBinTextureIndex);
  visit("Washers", d.Washers);
  visit("WasherPower", d.WasherPower);
  visit("WasherTextureIndex", d.WasherTextureIndex);
  visit("Buckets", d.Buckets);
  visit("BucketPower", d.BucketPower);
  visit("BucketTextureIndex", d.BucketTextureIndex);
  visit("Walls", d.Walls);
  visit("Floors", d.Floors);
  visit("NewCarUnlocked", d.NewCarUnlocked);
  visit("NewCarIndexes", d.NewCarIndexes);
  visit("Cars", d.Cars);
  visit("CarPower", d.CarPower);
  visit("Skills", d.Skills);
  visit("Fame", d.Fame);
  visit("ExtraMopPower", d.ExtraMopPower);
  visit("ExtraSpongePower", d.ExtraSpongePower);
  visit("ExtraTrashCapacity", d.ExtraTrashCapacity);
  visit("ExtraHeroSpeed", d.ExtraHeroSpeed);
  visit("ExtraMissionStars", d.ExtraMissionStars);
  visit("ExtraMissionMoney", d.ExtraMissionMoney);
  visit("MissionTrashlvl", d.MissionTrashlvl);
  visit("MissionTrash", d.MissionTrash);
  visit("MissionTrashStars", d.MissionTrashStars);
  visit("MissionBodieslvl", d.MissionBodieslvl);
  visit("MissionBodies", d.MissionBodies);
  visit("MissionBodiesStars", d.MissionBodiesStars);
  visit("MissionStainlvl", d.MissionStainlvl);
  visit("MissionStain", d.MissionStain);
  visit("MissionStainStars", d.MissionStainStars);
  visit("DeadBodies", d.DeadBodies);
  visit("PackedDeadBodies", d.PackedDeadBodies);
  visit("DeadBodiesInVehicle", d.DeadBodiesInVehicle);
  visit("TrashBagsInVehicle", d.TrashBagsInVehicle);
}

// --- writing ---------------------------------------------------------------------------------

Json Value(bool v) {
  return Json(v);
}
Json Value(int v) {
  return Json(v);
}
Json Value(const std::string& v) {
  return Json(v);
}
template <class E>
requires std::is_enum_v<E> Json Value(E v) {
  return Json(static_cast<std::int32_t>(v));
}
Json Value(const TaskValues& v) {
  return ToJson(v);
}
Json Value(const StoreProduct& v) {
  return ToJson(v);
}
Json Value(const SkillsStats& v) {
  return ToJson(v);
}
Json Value(const DeadBodyStat& v) {
  return ToJson(v);
}
template <class T>
Json Value(const SharedList<T>& list) {
  Json array = Json::array();
  array.get_ref<Json::array_t&>().reserve(list.size());
  for (const T& item : list) array.push_back(Value(item));
  return array;
}

// Appends a member without the search operator[] makes for an existing key.
void Put(Json& obj, const char* key, Json value) {
  obj.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
}

// --- reading ---------------------------------------------------------------------------------

const Json* Member(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

void Take(const Json& obj, const char* key, bool& out) {
  platform::ReadField(obj, key, out);
}
void Take(const Json& obj, const char* key, int& out) {
  platform::ReadField(obj, key, out);
}
void Take(const Json& obj, const char* key, std::string& out) {
  platform::ReadField(obj, key, out);
}
void Take(const Json& obj, const char* key, platform::Vector3& out) {
  platform::ReadField(obj, key, out);
}
void Take(const Json& obj, const char* key, platform::Quaternion& out) {
  platform::ReadField(obj, key, out);
}
template <class E>
requires std::is_enum_v<E>
void Take(const Json& obj, const char* key, E& out) {
  int value = 0;
  if (!platform::ReadField(obj, key, value)) return;
  if (value < 0 || value >= EnumCount<E>()) return;  // names no enumerator: keep the old one
  out = static_cast<E>(value);
}

// One array entry into a default element.
template <class T>
void TakeElement(const Json& entry, T& out) {
  if constexpr (std::is_same_v<T, int>) {
    Json holder = Json::object();
    holder["v"] = entry;
    platform::ReadField(holder, "v", out);
  } else {
    ReadJson(entry, out);  // an entry that is not an object leaves the default element
  }
}

template <class T>
void Take(const Json& obj, const char* key, SharedList<T>& out) {
  const Json* member = Member(obj, key);
  if (member == nullptr || !member->is_array()) return;
  std::vector<T> items(member->size());
  std::size_t i = 0;
  for (const Json& entry : *member) TakeElement(entry, items[i++]);
  out.Items() = std::move(items);  // the same list object, new elements
}

}  // namespace

// --- enumerations ------------------------------------------------------------------------------

std::string EnumName(Tools value) {
  return NameOf(value, kToolNames);
}
std::string EnumName(Modes value) {
  return NameOf(value, kModeNames);
}
std::string EnumName(StoreProducts value) {
  return NameOf(value, kStoreProductNames);
}
std::string EnumName(HeroPowers value) {
  return NameOf(value, kHeroPowerNames);
}
std::string EnumName(TaskType value) {
  return NameOf(value, kTaskTypeNames);
}

void RegisterGameDataEnums(platform::ComponentRegistry& registry) {
  registry.RegisterEnum<Tools>("Tools", EnumTable(kToolNames));
  registry.RegisterEnum<Modes>("Modes", EnumTable(kModeNames));
  registry.RegisterEnum<StoreProducts>("StoreProducts", EnumTable(kStoreProductNames));
  registry.RegisterEnum<HeroPowers>("HeroPowers", EnumTable(kHeroPowerNames));
  registry.RegisterEnum<TaskType>("TaskType", EnumTable(kTaskTypeNames));
}

// --- record descriptions -------------------------------------------------------------------------

void TaskValues::Describe(platform::ClassBuilder<TaskValues>& b) {
  b.Field("Type", &TaskValues::Type)
      .Field("Name", &TaskValues::Name)
      .Field("totalValue", &TaskValues::totalValue)
      .Field("Value", &TaskValues::Value);
}

void StoreProduct::Describe(platform::ClassBuilder<StoreProduct>& b) {
  b.Field("inUse", &StoreProduct::inUse)
      .Field("isUnlocked", &StoreProduct::isUnlocked)
      .Field("price", &StoreProduct::price)
      .Field("Power", &StoreProduct::Power);
}

void SkillsStats::Describe(platform::ClassBuilder<SkillsStats>& b) {
  b.Field("isUnlocked", &SkillsStats::isUnlocked).Field("price", &SkillsStats::price);
}

void HeroSkills::Describe(platform::ClassBuilder<HeroSkills>& b) {
  b.Field("PowerToGive", &HeroSkills::PowerToGive)
      .Field("RequiredLevel", &HeroSkills::RequiredLevel)
      .Field("price", &HeroSkills::price)
      .Field("isUnlocked", &HeroSkills::isUnlocked);
}

void JobValues::Describe(platform::ClassBuilder<JobValues>& b) {
  b.Field("isCompleted", &JobValues::isCompleted)
      .Field("Index", &JobValues::Index)
      .Field("name", &JobValues::name)
      .Field("Desc", &JobValues::Desc)
      .Field("icon", &JobValues::icon)
      .Field("reward", &JobValues::reward)
      .Field("distance", &JobValues::distance)
      .Field("timeLimit", &JobValues::timeLimit)
      .Field("bodiesCount", &JobValues::bodiesCount);
}

void DeadBodyStat::Describe(platform::ClassBuilder<DeadBodyStat>& b) {
  b.Field("Id", &DeadBodyStat::Id)
      .Field("Position", &DeadBodyStat::Position)
      .Field("Rotation", &DeadBodyStat::Rotation);
}

// --- the record ----------------------------------------------------------------------------------

GameData::GameData(int coins, int stars, int level, SharedList<StoreProduct> mops)
    : Money(coins), Stars(stars), GameLevel(level), Mops(std::move(mops)) {}

template <class X>
struct IsSharedList : std::false_type {};
template <class T>
struct IsSharedList<SharedList<T>> : std::true_type {};

GameData GameData::Clone() const {
  GameData copy(*this);
  ForEachMember(copy, [](const char*, auto& field) {
    if constexpr (IsSharedList<std::remove_cvref_t<decltype(field)>>::value) field = field.Clone();
  });
  return copy;
}

// --- JSON ----------------------------------------------------------------------------------------

Json ToJson(const GameData& data) {
  Json obj = Json::object();
  obj.get_ref<Json::object_t&>().reserve(68);
  ForEachMember(data, [&](const char* key, const auto& field) { Put(obj, key, Value(field)); });
  return obj;
}

Json ToJson(const TaskValues& task) {
  Json obj = Json::object();
  Put(obj, "Type", Value(task.Type));
  Put(obj, "Name", Value(task.Name));
  Put(obj, "totalValue", Value(task.totalValue));
  Put(obj, "Value", Value(task.Value));
  return obj;
}

Json ToJson(const StoreProduct& product) {
  Json obj = Json::object();
  Put(obj, "inUse", Value(product.inUse));
  Put(obj, "isUnlocked", Value(product.isUnlocked));
  Put(obj, "price", Value(product.price));
  Put(obj, "Power", Value(product.Power));
  return obj;
}

Json ToJson(const SkillsStats& skill) {
  Json obj = Json::object();
  Put(obj, "isUnlocked", Value(skill.isUnlocked));
  Put(obj, "price", Value(skill.price));
  return obj;
}

Json ToJson(const DeadBodyStat& body) {
  Json obj = Json::object();
  Put(obj, "Id", Value(body.Id));
  Put(obj, "Position", platform::ToJson(body.Position));
  Put(obj, "Rotation", platform::ToJson(body.Rotation));
  return obj;
}

void ReadJson(const Json& json, GameData& data) {
  if (!json.is_object()) return;
  ForEachMember(data, [&](const char* key, auto& field) { Take(json, key, field); });
}

void ReadJson(const Json& json, TaskValues& task) {
  Take(json, "Type", task.Type);
  Take(json, "Name", task.Name);
  Take(json, "totalValue", task.totalValue);
  Take(json, "Value", task.Value);
}

void ReadJson(const Json& json, StoreProduct& product) {
  Take(json, "inUse", product.inUse);
  Take(json, "isUnlocked", product.isUnlocked);
  Take(json, "price", product.price);
  Take(json, "Power", product.Power);
}

void ReadJson(const Json& json, SkillsStats& skill) {
  Take(json, "isUnlocked", skill.isUnlocked);
  Take(json, "price", skill.price);
}

void ReadJson(const Json& json, DeadBodyStat& body) {
  Take(json, "Id", body.Id);
  Take(json, "Position", body.Position);
  Take(json, "Rotation", body.Rotation);
}
