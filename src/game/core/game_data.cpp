/*
 * Holds the game's live record for each engine and turns it, and the smaller records inside it,
 * into JSON and back. One member table per record type drives the work: ForEachMember walks the
 * table, and the overloads of Value and Take pick the conversion from each member's type,
 * recursing through lists of records. Enumerations have name tables, which serve for display, for
 * registration with content and as the range check when reading. Code reaches the record through
 * Instance or Find, and StartNew replaces it.
 */
#include "game/core/game_data.h"

#include <array>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/registry.h"
#include "platform/engine.h"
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

// Gives the enumerator's name, or the plain number when the table has none: Tools value 2 gives
// "Mop", value 9 gives "9".
template <class E, std::size_t N>
std::string NameOf(E value, const std::array<const char*, N>& names) {
  const auto i = static_cast<std::int32_t>(value);
  if (i >= 0 && static_cast<std::size_t>(i) < N) return names[static_cast<std::size_t>(i)];
  return std::to_string(i);
}

// Pairs each name with its index for the registry; kModeNames becomes ("House", 0), ("Office", 1).
template <std::size_t N>
std::vector<std::pair<std::string, int>> EnumTable(const std::array<const char*, N>& names) {
  std::vector<std::pair<std::string, int>> out;
  for (std::size_t i = 0; i < N; ++i) out.emplace_back(names[i], static_cast<int>(i));
  return out;
}

// How many enumerators each enumeration has (values run from 0 without gaps).
template <class E>
constexpr int EnumCount() {
  // The count is the size of the name table, so a new enumerator needs its name added there before
  // Take will accept its value.
  if constexpr (std::is_same_v<E, Tools>) return static_cast<int>(kToolNames.size());
  if constexpr (std::is_same_v<E, Modes>) return static_cast<int>(kModeNames.size());
  if constexpr (std::is_same_v<E, StoreProducts>)
    return static_cast<int>(kStoreProductNames.size());
  if constexpr (std::is_same_v<E, HeroPowers>) return static_cast<int>(kHeroPowerNames.size());
  if constexpr (std::is_same_v<E, TaskType>) return static_cast<int>(kTaskTypeNames.size());
  // An enumeration without a name table counts as empty, and Take then refuses every value for it.
  return 0;
}

// --- member lists ------------------------------------------------------------------------------
// Each record type names its members once, here, in the save file's order; Describe, the JSON
// writer, the reader and Clone all walk the same list, so they cannot drift apart.

// One member of a record type: its name in scene and save files, and where it is.
template <class C, class X>
struct MemberOf {
  const char* name;
  X C::*pointer;
};

// Deduces the record and member types, so that a table line needs just the name and the pointer.
template <class C, class X>
constexpr MemberOf<C, X> M(const char* name, X C::*pointer) {
  return {name, pointer};
}

// MemberList<C>::kAll: the members of record type C (only the types below have one).
template <class C>
struct MemberList {};

// Limits the record overload of Value to types that have a table; the other types go to their own
// overloads.
template <class C>
concept HasMemberList = requires {
  MemberList<C>::kAll;
};

template <>
struct MemberList<TaskValues> {
  // A tuple and not an array, because each entry's type carries the type of its member.
  static constexpr auto kAll =
      std::tuple{M("Type", &TaskValues::Type), M("Name", &TaskValues::Name),
                 M("totalValue", &TaskValues::totalValue), M("Value", &TaskValues::Value)};
};

template <>
struct MemberList<StoreProduct> {
  static constexpr auto kAll =
      std::tuple{M("inUse", &StoreProduct::inUse), M("isUnlocked", &StoreProduct::isUnlocked),
                 M("price", &StoreProduct::price), M("Power", &StoreProduct::Power)};
};

template <>
struct MemberList<SkillsStats> {
  static constexpr auto kAll =
      std::tuple{M("isUnlocked", &SkillsStats::isUnlocked), M("price", &SkillsStats::price)};
};

// Catalogue only: described for content, never written to the save file.
template <>
struct MemberList<HeroSkills> {
  static constexpr auto kAll = std::tuple{
      M("PowerToGive", &HeroSkills::PowerToGive), M("RequiredLevel", &HeroSkills::RequiredLevel),
      M("price", &HeroSkills::price), M("isUnlocked", &HeroSkills::isUnlocked)};
};

// Job board only: described for content, never written to the save file.
template <>
struct MemberList<JobValues> {
  static constexpr auto kAll = std::tuple{M("isCompleted", &JobValues::isCompleted),
                                          M("Index", &JobValues::Index),
                                          M("name", &JobValues::name),
                                          M("Desc", &JobValues::Desc),
                                          M("icon", &JobValues::icon),
                                          M("reward", &JobValues::reward),
                                          M("distance", &JobValues::distance),
                                          M("timeLimit", &JobValues::timeLimit),
                                          M("bodiesCount", &JobValues::bodiesCount)};
};

template <>
struct MemberList<DeadBodyStat> {
  static constexpr auto kAll =
      std::tuple{M("Id", &DeadBodyStat::Id), M("Position", &DeadBodyStat::Position),
                 M("Rotation", &DeadBodyStat::Rotation)};
};

template <>
struct MemberList<GameData> {
  // The strings are the keys in the save file. Renaming one means that values saved under the old
  // key are no longer found, and a member missing from this table is neither written, read,
  // described nor given its own list by Clone. Moving a line changes the order of the output but
  // not what the reader finds, since it looks members up by name.
  static constexpr auto kAll = std::tuple{
      M("hashData", &GameData::hashData),
      M("Tutorial", &GameData::Tutorial),
      M("CollectTools", &GameData::CollectTools),
      M("FirstMission", &GameData::FirstMission),
      M("UseToolTutorial", &GameData::UseToolTutorial),
      M("CleanDirtyTools", &GameData::CleanDirtyTools),
      M("CheckComputer", &GameData::CheckComputer),
      M("NextMission", &GameData::NextMission),
      M("ToSafeHouse", &GameData::ToSafeHouse),
      M("showWelcome", &GameData::showWelcome),
      M("ShowColors", &GameData::ShowColors),
      M("ShowLook", &GameData::ShowLook),
      M("ShowMove", &GameData::ShowMove),
      M("Money", &GameData::Money),
      M("Stars", &GameData::Stars),
      M("GameLevel", &GameData::GameLevel),
      M("CurrentProgress", &GameData::CurrentProgress),
      M("CurrentMode", &GameData::CurrentMode),
      M("MissionIndex", &GameData::MissionIndex),
      M("MissionsPlayed", &GameData::MissionsPlayed),
      M("OfcModeUnlocked", &GameData::OfcModeUnlocked),
      M("OfcMode_AdCount", &GameData::OfcMode_AdCount),
      M("VehicleIndex", &GameData::VehicleIndex),
      M("VehicleTexture", &GameData::VehicleTexture),
      M("InMission", &GameData::InMission),
      M("MissionTasks", &GameData::MissionTasks),
      M("Mops", &GameData::Mops),
      M("MopPower", &GameData::MopPower),
      M("MopTextureIndex", &GameData::MopTextureIndex),
      M("Sponges", &GameData::Sponges),
      M("SpongePower", &GameData::SpongePower),
      M("SpongeTextureIndex", &GameData::SpongeTextureIndex),
      M("TrashBins", &GameData::TrashBins),
      M("TrashCapacity", &GameData::TrashCapacity),
      M("TrashBinTextureIndex", &GameData::TrashBinTextureIndex),
      M("Washers", &GameData::Washers),
      M("WasherPower", &GameData::WasherPower),
      M("WasherTextureIndex", &GameData::WasherTextureIndex),
      M("Buckets", &GameData::Buckets),
      M("BucketPower", &GameData::BucketPower),
      M("BucketTextureIndex", &GameData::BucketTextureIndex),
      M("Walls", &GameData::Walls),
      M("Floors", &GameData::Floors),
      M("NewCarUnlocked", &GameData::NewCarUnlocked),
      M("NewCarIndexes", &GameData::NewCarIndexes),
      M("Cars", &GameData::Cars),
      M("CarPower", &GameData::CarPower),
      M("Skills", &GameData::Skills),
      M("Fame", &GameData::Fame),
      M("ExtraMopPower", &GameData::ExtraMopPower),
      M("ExtraSpongePower", &GameData::ExtraSpongePower),
      M("ExtraTrashCapacity", &GameData::ExtraTrashCapacity),
      M("ExtraHeroSpeed", &GameData::ExtraHeroSpeed),
      M("ExtraMissionStars", &GameData::ExtraMissionStars),
      M("ExtraMissionMoney", &GameData::ExtraMissionMoney),
      M("MissionTrashlvl", &GameData::MissionTrashlvl),
      M("MissionTrash", &GameData::MissionTrash),
      M("MissionTrashStars", &GameData::MissionTrashStars),
      M("MissionBodieslvl", &GameData::MissionBodieslvl),
      M("MissionBodies", &GameData::MissionBodies),
      M("MissionBodiesStars", &GameData::MissionBodiesStars),
      M("MissionStainlvl", &GameData::MissionStainlvl),
      M("MissionStain", &GameData::MissionStain),
      M("MissionStainStars", &GameData::MissionStainStars),
      M("DeadBodies", &GameData::DeadBodies),
      M("PackedDeadBodies", &GameData::PackedDeadBodies),
      M("DeadBodiesInVehicle", &GameData::DeadBodiesInVehicle),
      M("TrashBagsInVehicle", &GameData::TrashBagsInVehicle),
  };
};

// Calls visit(member) for every member of C, in order.
template <class C, class Visit>
void ForEachMember(Visit&& visit) {
  // The fold uses the comma operator, which runs strictly from left to right; the order of the
  // saved members rests on that.
  std::apply([&](const auto&... member) { (visit(member), ...); }, MemberList<C>::kAll);
}

template <class C>
constexpr std::size_t MemberCount() {
  return std::tuple_size_v<std::remove_cvref_t<decltype(MemberList<C>::kAll)>>;
}

// Every member as a content field.
template <class C>
void DescribeMembers(platform::ClassBuilder<C>& b) {
  ForEachMember<C>([&](const auto& member) { b.Field(member.name, member.pointer); });
}

// --- writing ---------------------------------------------------------------------------------

template <class C>
requires HasMemberList<C> Json Value(const C& record);
// Declared ahead of the definitions because the two templates call each other: records hold lists,
// and lists hold records.
template <class T>
Json Value(const SharedList<T>& list);

Json Value(bool v) {
  return Json(v);
}
Json Value(int v) {
  return Json(v);
}
Json Value(const std::string& v) {
  return Json(v);
}
Json Value(const platform::Vector3& v) {
  return platform::ToJson(v);
}
Json Value(const platform::Quaternion& v) {
  return platform::ToJson(v);
}
// Enumerations are saved as numbers, so their order is part of the save format: a Tools value of
// Mop is written as 2, and inserting a tool before it would change what old files mean.
template <class E>
requires std::is_enum_v<E> Json Value(E v) {
  return Json(static_cast<std::int32_t>(v));
}

template <class T>
Json Value(const SharedList<T>& list) {
  // Starts as an array, so an empty list is written as [] and not as null, which the reader would
  // not take for a list.
  Json array = Json::array();
  array.get_ref<Json::array_t&>().reserve(list.size());
  for (const T& item : list) array.push_back(Value(item));
  return array;
}

// An object with every member in order, appended without the search operator[] makes for an
// existing key.
template <class C>
requires HasMemberList<C> Json Value(const C& record) {
  Json obj = Json::object();
  // Appending skips the check for an existing key, so the names within one table must be distinct.
  auto& members = obj.get_ref<Json::object_t&>();
  members.reserve(MemberCount<C>());
  ForEachMember<C>([&](const auto& member) {
    members.emplace_back(member.name, Value(record.*member.pointer));
  });
  return obj;
}

// --- reading ---------------------------------------------------------------------------------

template <class C>
void ReadMembers(const Json& json, C& record);

// Returns null both when obj is not an object and when the key is absent. The pointer leads into
// obj and is good only while obj lives unchanged.
const Json* Member(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// The Take overloads share one name so that ReadMembers can call them without knowing the member's
// type; a new kind of member needs an overload here and one of Value.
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
  // Read into a plain int first, so that out never holds a value outside its enumeration. For
  // Modes, 1 is taken as Office, while 2 and -1 leave out as it was.
  int value = 0;
  if (!platform::ReadField(obj, key, value)) return;
  if (value < 0 || value >= EnumCount<E>()) return;  // names no enumerator: keep the old one
  out = static_cast<E>(value);
}

// One array entry into a default element.
template <class T>
void TakeElement(const Json& entry, T& out) {
  if constexpr (std::is_same_v<T, int>) {
    // ReadField looks a value up by key, so a bare number is wrapped in a small object to be read
    // by the same rules as an int member.
    Json holder = Json::object();
    holder["v"] = entry;
    platform::ReadField(holder, "v", out);
  } else {
    ReadMembers(entry, out);  // an entry that is not an object leaves the default element
  }
}

// Replaces the whole list and does not merge: with three old elements and two entries in the file,
// two remain, and a field absent from an entry gets the element type's default, not the old
// element's value. When the key is absent or is not an array, the old list stays.
template <class T>
void Take(const Json& obj, const char* key, SharedList<T>& out) {
  const Json* member = Member(obj, key);
  if (member == nullptr || !member->is_array()) return;
  // One default element per entry, made up front, so an unusable entry still takes its place and
  // the later ones keep their indexes.
  std::vector<T> items(member->size());
  std::size_t i = 0;
  for (const Json& entry : *member) TakeElement(entry, items[i++]);
  out.Items() = std::move(items);  // the same list object, new elements
}

template <class C>
void ReadMembers(const Json& json, C& record) {
  // Anything but an object leaves the record untouched. Keys that are not in the table are
  // ignored, because the table's names are looked up in the file and not the other way round.
  if (!json.is_object()) return;
  ForEachMember<C>([&](const auto& member) { Take(json, member.name, record.*member.pointer); });
}

// The engine's live record (an engine context).
struct LiveRecord {
  // Null until Instance or StartNew fills it. Owning the record through a pointer lets StartNew
  // exchange it as a whole.
  std::unique_ptr<GameData> record;
};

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

// Adds the stars of the mission goals whose flags are set, then the extra money and stars, which
// need no flag. With trash set for 2 stars, bodies unset for 3, stain set for 1 and 1 extra star,
// Stars grows by 4. The flags are not cleared, so a second call adds everything again.
void AddMissionBonuses(GameData& data) {
  if (data.MissionTrash) data.Stars += data.MissionTrashStars;
  if (data.MissionBodies) data.Stars += data.MissionBodiesStars;
  if (data.MissionStain) data.Stars += data.MissionStainStars;
  data.Money += data.ExtraMissionMoney;
  data.Stars += data.ExtraMissionStars;
}

// Uses the same tables as EnumName, so content and displayed names agree.
void RegisterGameDataEnums(platform::ComponentRegistry& registry) {
  registry.RegisterEnum<Tools>("Tools", EnumTable(kToolNames));
  registry.RegisterEnum<Modes>("Modes", EnumTable(kModeNames));
  registry.RegisterEnum<StoreProducts>("StoreProducts", EnumTable(kStoreProductNames));
  registry.RegisterEnum<HeroPowers>("HeroPowers", EnumTable(kHeroPowerNames));
  registry.RegisterEnum<TaskType>("TaskType", EnumTable(kTaskTypeNames));
}

// --- record descriptions -------------------------------------------------------------------------

void TaskValues::Describe(platform::ClassBuilder<TaskValues>& b) {
  DescribeMembers(b);
}
void StoreProduct::Describe(platform::ClassBuilder<StoreProduct>& b) {
  DescribeMembers(b);
}
void SkillsStats::Describe(platform::ClassBuilder<SkillsStats>& b) {
  DescribeMembers(b);
}
void HeroSkills::Describe(platform::ClassBuilder<HeroSkills>& b) {
  DescribeMembers(b);
}
void JobValues::Describe(platform::ClassBuilder<JobValues>& b) {
  DescribeMembers(b);
}
void DeadBodyStat::Describe(platform::ClassBuilder<DeadBodyStat>& b) {
  DescribeMembers(b);
}

// --- the record ----------------------------------------------------------------------------------

GameData& GameData::Instance(platform::Engine& engine) {
  LiveRecord& live = engine.Context<LiveRecord>();
  // Made at the first request, so callers need not care who comes first. The reference holds until
  // StartNew replaces the record.
  if (!live.record) live.record = std::make_unique<GameData>();
  return *live.record;
}

// Never creates anything: the result is null when the engine has no context for the record yet,
// and also when the context exists but is still empty. The engine keeps ownership.
GameData* GameData::Find(const platform::Engine& engine) {
  const LiveRecord* live = engine.FindContext<LiveRecord>();
  return live != nullptr ? live->record.get() : nullptr;
}

// The old record is destroyed when fresh goes out of scope on return, so references and pointers
// obtained earlier from Instance or Find must be fetched again.
GameData& GameData::StartNew(platform::Engine& engine) {
  std::unique_ptr<GameData> fresh = std::make_unique<GameData>();
  LiveRecord& live = engine.Context<LiveRecord>();
  live.record.swap(fresh);  // the new record is in place before the old one goes
  return *live.record;
}

// Members not named here keep their default values.
GameData::GameData(int coins, int stars, int level, SharedList<StoreProduct> mops)
    : Money(coins), Stars(stars), GameLevel(level), Mops(std::move(mops)) {}

// Tells Clone at compile time which members are lists; calling Clone on an int or bool member
// would not compile.
template <class X>
struct IsSharedList : std::false_type {};
template <class T>
struct IsSharedList<SharedList<T>> : std::true_type {};

GameData GameData::Clone() const {
  // The plain copy takes over the simple values. Each list in the table is then replaced by its
  // own clone, so that changing the elements of one record's list does not show in the other.
  GameData copy(*this);
  ForEachMember<GameData>([&](const auto& member) {
    auto& field = copy.*member.pointer;
    if constexpr (IsSharedList<std::remove_cvref_t<decltype(field)>>::value) field = field.Clone();
  });
  return copy;
}

// --- JSON ----------------------------------------------------------------------------------------

Json ToJson(const GameData& data) {
  return Value(data);
}
Json ToJson(const TaskValues& task) {
  return Value(task);
}
Json ToJson(const StoreProduct& product) {
  return Value(product);
}
Json ToJson(const SkillsStats& skill) {
  return Value(skill);
}
Json ToJson(const DeadBodyStat& body) {
  return Value(body);
}

// Reads over what data already holds, and lists absent from the JSON stay as they were. To get a
// file's content without leftovers, pass a fresh record.
void ReadJson(const Json& json, GameData& data) {
  ReadMembers(json, data);
}
void ReadJson(const Json& json, TaskValues& task) {
  ReadMembers(json, task);
}
void ReadJson(const Json& json, StoreProduct& product) {
  ReadMembers(json, product);
}
void ReadJson(const Json& json, SkillsStats& skill) {
  ReadMembers(json, skill);
}
void ReadJson(const Json& json, DeadBodyStat& body) {
  ReadMembers(json, body);
}
