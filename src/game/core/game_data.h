// The game record: currencies, level, tutorial flags, the job in progress, owned and equipped
// products, hero bonuses and packed bodies, with its record types and enumerations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/shared_list.h"
#include "platform/fwd.h"
#include "platform/io/json.h"
#include "platform/math.h"

// --- enumerations ------------------------------------------------------------------------------
// Their names are part of preferences keys and logs; EnumName gives that text.

// The hand slot and the five tools ("tool_" + value marks a tool unlocked).
enum class Tools : std::int32_t {
  Hand = 0,
  Sponge = 1,
  Mop = 2,
  TrashBin = 3,
  Bucket = 4,
  Washer = 5
};
// The two job lists.
enum class Modes : std::int32_t { House = 0, Office = 1 };
// The store's product families.
enum class StoreProducts : std::int32_t {
  Sponge = 0,
  Mop = 1,
  TrashBin = 2,
  Bucket = 3,
  Washer = 4,
  Wall = 5,
  Floor = 6,
  Car = 7
};
// Which bonus field of the record a hero skill or fame level writes.
enum class HeroPowers : std::int32_t {
  MopPower = 0,
  SpongePower = 1,
  TrashBinCapacity = 2,
  HeroSpeed = 3,
  MissionMoney = 4,
  MissionStar = 5
};
// The kinds of mission task; progress is matched by kind.
enum class TaskType : std::int32_t {
  CollectSponge = 0,
  CollectMop = 1,
  CollectTrashBin = 2,
  CollectBucket = 3,
  Other = 4,
  RemoveStain = 5,
  CollectBody = 6,
  CollectTrash = 7
};

// The enumerator's name ("Office"), or its decimal value when it names no enumerator.
std::string EnumName(Tools value);
std::string EnumName(Modes value);
std::string EnumName(StoreProducts value);
std::string EnumName(HeroPowers value);
std::string EnumName(TaskType value);

// Names the five enumerations for content files ("House" instead of 0).
void RegisterGameDataEnums(platform::ComponentRegistry& registry);

// --- record types --------------------------------------------------------------------------------
// Plain records; a default one has every field 0, false or empty. Those with Describe can be
// set from scene files.

// One task of a mission with its progress.
struct TaskValues {
  TaskType Type = TaskType::CollectSponge;
  std::string Name;
  int totalValue = 0;
  int Value = 0;
  bool operator==(const TaskValues&) const = default;
  static void Describe(platform::ClassBuilder<TaskValues>& b);
};

// Stored (or catalogue) state of one store product.
struct StoreProduct {
  bool inUse = false;
  bool isUnlocked = false;
  int price = 0;
  int Power = 0;
  bool operator==(const StoreProduct&) const = default;
  static void Describe(platform::ClassBuilder<StoreProduct>& b);
};

// Stored state of one hero skill or fame level.
struct SkillsStats {
  bool isUnlocked = false;
  int price = 0;
  bool operator==(const SkillsStats&) const = default;
  static void Describe(platform::ClassBuilder<SkillsStats>& b);
};

// Catalogue entry of a hero skill or fame level (configured on the hero panels, not stored).
struct HeroSkills {
  int PowerToGive = 0;
  int RequiredLevel = 0;
  int price = 0;
  bool isUnlocked = false;
  bool operator==(const HeroSkills&) const = default;
  static void Describe(platform::ClassBuilder<HeroSkills>& b);
};

// One job of the job board (configured on the board, not stored).
struct JobValues {
  bool isCompleted = false;
  int Index = 0;
  std::string name;
  std::string Desc;
  const platform::Sprite* icon = nullptr;
  int reward = 0;
  int distance = 0;
  float timeLimit = 0.0f;
  int bodiesCount = 0;
  static void Describe(platform::ClassBuilder<JobValues>& b);
};

// A packed body left at the scene, with its place.
struct DeadBodyStat {
  std::string Id;
  platform::Vector3 Position{0.0f, 0.0f, 0.0f};
  platform::Quaternion Rotation{0.0f, 0.0f, 0.0f, 0.0f};  // all four components 0
  bool operator==(const DeadBodyStat&) const = default;
  static void Describe(platform::ClassBuilder<DeadBodyStat>& b);
};

// --- the game record -----------------------------------------------------------------------------

// The one persisted record of the game. Each engine has its own live record, reached through
// GameData::Instance(engine). Members are in the save file's order. Not copyable, because its
// lists are shared by reference (see SharedList); Clone() gives an independent copy.
class GameData {
 public:
  // The engine's live record; a new game when the engine has none yet. Replaced only by the save
  // file operations (load, reset, clear), so hold on to it no longer than the call at hand.
  static GameData& Instance(platform::Engine& engine);
  // The engine's live record, or null when it has none yet.
  static GameData* Find(const platform::Engine& engine);
  // Makes a new game the engine's live record and returns it (the save file operations).
  static GameData& StartNew(platform::Engine& engine);

  // A new game: the initial values below, every list a new empty list.
  GameData() = default;
  // A new game with the given money, stars and level, holding mops itself (the same list, not a
  // copy). Used to build the save digest.
  GameData(int coins, int stars, int level, SharedList<StoreProduct> mops);
  GameData(GameData&&) = default;
  GameData& operator=(GameData&&) = default;
  GameData& operator=(const GameData&) = delete;

  // A copy with lists of its own.
  GameData Clone() const;

  std::string hashData;  // empty while absent
  bool Tutorial = false;
  bool CollectTools = false;
  bool FirstMission = false;
  bool UseToolTutorial = false;
  bool CleanDirtyTools = false;
  bool CheckComputer = false;
  bool NextMission = false;
  bool ToSafeHouse = false;
  bool showWelcome = false;
  bool ShowColors = false;
  bool ShowLook = false;
  bool ShowMove = false;
  int Money = 0;
  int Stars = 0;
  int GameLevel = 1;
  int CurrentProgress = 0;
  Modes CurrentMode = Modes::House;
  int MissionIndex = 0;
  int MissionsPlayed = 0;
  bool OfcModeUnlocked = false;
  int OfcMode_AdCount = 0;
  int VehicleIndex = 0;
  int VehicleTexture = 0;
  bool InMission = false;
  SharedList<TaskValues> MissionTasks;
  SharedList<StoreProduct> Mops;
  int MopPower = 5;
  int MopTextureIndex = 0;
  SharedList<StoreProduct> Sponges;
  int SpongePower = 3;
  int SpongeTextureIndex = 0;
  SharedList<StoreProduct> TrashBins;
  int TrashCapacity = 25;
  int TrashBinTextureIndex = 0;
  SharedList<StoreProduct> Washers;
  int WasherPower = 10;
  int WasherTextureIndex = 0;
  SharedList<StoreProduct> Buckets;
  int BucketPower = 10;
  int BucketTextureIndex = 0;
  SharedList<StoreProduct> Walls;
  SharedList<StoreProduct> Floors;
  bool NewCarUnlocked = false;
  SharedList<int> NewCarIndexes;
  SharedList<StoreProduct> Cars;
  int CarPower = 0;
  SharedList<SkillsStats> Skills;
  SharedList<SkillsStats> Fame;
  int ExtraMopPower = 0;
  int ExtraSpongePower = 0;
  int ExtraTrashCapacity = 0;
  int ExtraHeroSpeed = 0;
  int ExtraMissionStars = 0;
  int ExtraMissionMoney = 0;
  int MissionTrashlvl = 3;
  bool MissionTrash = false;
  int MissionTrashStars = 10;
  int MissionBodieslvl = 6;
  bool MissionBodies = false;
  int MissionBodiesStars = 10;
  int MissionStainlvl = 9;
  bool MissionStain = false;
  int MissionStainStars = 10;
  SharedList<DeadBodyStat> DeadBodies;
  SharedList<DeadBodyStat> PackedDeadBodies;
  int DeadBodiesInVehicle = 0;
  int TrashBagsInVehicle = 0;

 private:
  // Member-wise, so the lists are shared; only Clone uses it.
  GameData(const GameData&) = default;
};

// Adds to the record what every completed mission pays on top of its own reward: the stars of
// the level bonuses reached (MissionTrash, MissionBodies, MissionStain) and the fame bonuses
// (ExtraMissionMoney, ExtraMissionStars). Changes the record only; the caller saves.
void AddMissionBonuses(GameData& data);

// --- JSON form -----------------------------------------------------------------------------------
// Members in declaration order; enumerations as their values; lists as arrays; positions as
// {x, y, z} and rotations as {x, y, z, w}.
//
// Reading overwrites only what the document really holds: a member that is missing, of the
// wrong kind (text for a number, a list for a record, a record for a list), out of range (1e300
// for an int, an enumeration value that names nothing) keeps its current value. A list member
// that is an array replaces the list's elements; each element starts as a default one and takes
// what it can from the array entry, so indexes keep lining up. Nothing throws.

platform::Json ToJson(const GameData& data);
platform::Json ToJson(const TaskValues& task);
platform::Json ToJson(const StoreProduct& product);
platform::Json ToJson(const SkillsStats& skill);
platform::Json ToJson(const DeadBodyStat& body);

void ReadJson(const platform::Json& json, GameData& data);
void ReadJson(const platform::Json& json, TaskValues& task);
void ReadJson(const platform::Json& json, StoreProduct& product);
void ReadJson(const platform::Json& json, SkillsStats& skill);
void ReadJson(const platform::Json& json, DeadBodyStat& body);
