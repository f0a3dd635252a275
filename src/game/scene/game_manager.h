// GameManager: the gameplay scene's controller — what the player gets at scene start (tutorial,
// a safe-house mission, the job in progress or the free safe house), the tool in hand, the sink,
// the cleaner sense, carrying by hand, and the hub through which the probe and the tools reach
// the player's objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/game_data.h"
#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace platform {
class Outline;
}  // namespace platform

class BloodColorSelection;
class BloodStainScript;
class DeadBodyPicker;
class MissionScript;
class MopScript;
class SpongeScript;
class StoreController;
class ToolSelector;
class TrashController;
class TutorialManager;
class UIManager;
class WashScript;
class WaterBucketScript;

// What lives for the whole run of the app, across scene loads (one per engine).
struct GameManagerRunState {
  bool startStore_Show = false;    // the bank page was shown at a scene start in this run
  bool startInterAd_Show = false;  // the app-open ad was requested in this run
};

// The scene singleton of the gameplay scene, reached through GameManager::Instance(engine) (or
// Find). Registers itself on creation; every load of the scene builds a new one.
class GameManager : public Singleton<GameManager> {
 public:
  // --- the run's flags (engine context, survive scene loads) ------------------------------------
  static GameManagerRunState& RunState(platform::Engine& engine);

  // --- scene references: start-up and missions ---------------------------------------------------
  platform::Ref<TutorialManager> _tutorial;
  std::vector<platform::Ref<platform::SceneObject>> SafeHouseProps;
  std::vector<platform::Ref<MissionScript>> SafeHouseMissions;  // exactly four
  std::vector<platform::Ref<MissionScript>> HouseMissions;
  std::vector<platform::Ref<MissionScript>> OfcMissions;
  std::vector<platform::Ref<MissionScript>> Missions;  // the job list in use
  platform::Ref<platform::SceneObject> _Player;
  platform::Ref<platform::SceneObject> PlayerSafeHouse;   // marker: position and rotation
  platform::Ref<platform::SceneObject> VehicleSafeHouse;  // marker: position and rotation
  std::vector<platform::Ref<platform::SceneObject>> Vehicles;
  std::vector<const platform::Texture*> VehicleTextures;
  platform::Ref<platform::SceneObject> SkipCutScene;
  platform::Ref<platform::Outline> _Computer;
  platform::Ref<platform::Button> computerBtn;
  platform::Ref<platform::SceneObject> computerArrow;
  platform::Ref<StoreController> _Store;
  platform::Ref<platform::SceneObject> BodyTutorialObj;
  platform::Ref<BloodColorSelection> _bloodColorSelection;

  // --- set by the code -----------------------------------------------------------------------
  platform::Ref<MissionScript> CurrentMission;
  platform::Ref<platform::SceneObject> CurrentVehicle;
  bool isSafeHouseMission = false;
  int CurrentMissionIndex = 0;  // the job started from the board in this scene run
  bool IsLevelStarted = false;  // a mission is playable (cleared by the result flow)

  // --- look-at targets (filled by the probe, never cleared) ----------------------------------
  platform::Ref<platform::SceneObject> _Sink;
  platform::Ref<platform::SceneObject> _ToolToPick;
  platform::Ref<BloodStainScript> _stain;
  platform::Ref<platform::SceneObject> _trashObj;
  platform::Ref<platform::SceneObject> _deadBody;
  platform::Ref<platform::SceneObject> _deadBodyPacked;
  platform::Ref<platform::SceneObject> _Vehicle;
  platform::Ref<platform::SceneObject> _washer;
  platform::Ref<platform::Outline> _waterBucketOutline;
  platform::Ref<platform::Outline> _washerOutline;
  platform::Ref<SpongeScript> SpongController;
  platform::Ref<MopScript> MopController;
  platform::Ref<WashScript> WasherController;
  platform::Ref<TrashController> TrashController_;
  platform::Ref<WaterBucketScript> _waterBucket;
  platform::Ref<DeadBodyPicker> _playerBodyPicker;

  // --- tool selection ------------------------------------------------------------------------
  Tools selectedTool = Tools::Hand;
  bool ToolActive = false;  // the tool panel is open
  platform::Ref<platform::SceneObject> ToolsPanel;
  std::vector<platform::Ref<platform::Button>> toolsBtn;  // by Tools value; first child = lock
  std::vector<const platform::Sprite*> toolsSprites;      // by Tools value
  platform::Ref<platform::SceneObject> ToolsBtn;          // the tools button (with an image)
  platform::Ref<platform::Image> ToolBarImg;              // dirt bar; its parent is the frame
  platform::Ref<platform::Text> toolInfoTxt;
  platform::Ref<platform::SceneObject> DirtyTxt;
  platform::Ref<platform::Text> cleanTxt;
  platform::Ref<ToolSelector> _playerTools;
  bool check = false;  // cleared by a sponge wash

  // --- sink and cleaner sense ----------------------------------------------------------------
  int SinkCleanPrice = 0;
  float SinkCleanTime = 0.0f;
  platform::Ref<platform::Button> SinkCleanBtn;
  platform::Ref<platform::SceneObject> SinkCleanArrow;
  platform::Ref<platform::Button> _cleanerSenseBtn;
  int CleanerSenseVal = 2;
  int CleanerSenseDuration = 30;
  platform::Ref<platform::SceneObject> CleanerSenseVal_object;
  platform::Ref<platform::SceneObject> CleanerSenseTime_object;
  platform::Ref<platform::Text> CleanerSense_valTxt;
  platform::Ref<platform::Text> CleanerSense_timeTxt;
  platform::Ref<platform::SceneObject> NoStarsObject;

  // --- carrying by hand ----------------------------------------------------------------------
  platform::Ref<platform::SceneObject> HitObject;
  platform::Ref<platform::SceneObject> OtherPos;
  platform::Ref<platform::SceneObject> TrashPos;
  platform::Ref<platform::SceneObject> WaterCanPos;
  platform::Ref<platform::SceneObject> DustBin;
  platform::Ref<platform::Button> Pick_btn;
  platform::Ref<platform::Button> TrashPick_btn;

  // --- lifecycle -----------------------------------------------------------------------------
  void Awake() override;  // registers itself as the engine's instance
  void Start() override;  // the scene's first frame

  // --- start-up and missions -----------------------------------------------------------------
  void Init();
  void SetVehicle();
  void SpawnPlayerAtSafeHouse();
  void InitializeSafeHouseMission(int index);
  void ToMission(int index);
  void InitializeMission(int index);
  void SetPlayer();
  void EnableMission();
  void WatchVideo_To_SkipCutScene();
  void Skip_CutScene();
  void ToNextMission();
  void EnableComputer();
  void DisableComputer();
  void OpenStore();
  void SetSafeHouseProps(bool value);
  void UpdateCurrency();
  void UpdateGameLevel(int val);
  // Pays the mission bonuses alone and saves (for a control; a completed mission pays them with
  // its reward, see UIManager::MissionComplete).
  void GiveMissionReward();
  void ChangeRotation(float val);
  void AddPlayerSpeed(float extraSpeed);
  // The player's walking speed becomes the scene's own speed plus the record's ExtraHeroSpeed
  // (set, never added twice). Run at scene start; the hero page calls it after a speed purchase.
  void ApplyHeroSpeed();

  // --- tool selection ------------------------------------------------------------------------
  void SelectTool(int val);
  void ShowHideTools();
  void CheckToolsStatus();
  void EnablePlayerTool();
  void EnableToolArrow();
  void ToolBtn_Enabler();
  void DisableToolArrow();
  void EnableToolDirty();
  void DisableToolDirty();

  // --- sink and cleaner sense ----------------------------------------------------------------
  void EnableCleanInSink();
  void DisableCleanInSink();
  bool CheckIfToolsDirty();
  void CleanAllTools();
  void CleanTools();
  void ToComputerMission();
  void EnableCleanerSense();
  void EnableNoStars();
  void DisableNoStars();

  // --- carrying by hand ----------------------------------------------------------------------
  void Pick_Furniture();
  void Pick_Trash();
  void Pick_WaterBucket();

  static void Describe(platform::ClassBuilder<GameManager>& b);

 private:
  void ClearMissionTasks();  // empties the stored tasks, the task panel and the mission's rows
  // Each Part's fields and methods, listed next to its code.
  static void DescribeMissions(platform::ClassBuilder<GameManager>& b);
  static void DescribeTools(platform::ClassBuilder<GameManager>& b);
  static void DescribeSink(platform::ClassBuilder<GameManager>& b);
  static void DescribeCarry(platform::ClassBuilder<GameManager>& b);

  // Start-up and missions.
  UIManager* Ui() const;
  void Save() const;
  // Deactivates object, puts it where marker stands (position and rotation; no marker: where it
  // is), activates it again.
  static void PlaceAt(platform::SceneObject* object, const platform::SceneObject* marker);
  void DeactivateAllMissions();
  // The stored job cannot be started (no such job in this scene): back to the safe house.
  void ReturnFromMissingJob(int index);
  platform::Routine CutScene(platform::Ref<platform::SceneObject> cutscene, float duration);
  // The closing steps of a cutscene, whether it ran out or was skipped.
  void EndCutScene();
  platform::RoutineHandle cutsceneRoutine_;
  platform::Ref<platform::SceneObject> cutsceneObject_;
  std::string cutsceneKey_;
  float baseWalkingSpeed_ = -1.0f;  // the scene's own speed, once read (negative: not yet)

  // Tool selection: the pointer on the tool button that "ToolInfo" names (null for none).
  platform::SceneObject* PointerFor(const std::string& toolInfo) const;

  // Cleaner sense.
  platform::Routine CleanerSenseCountdown(int seconds);
  // Ends a running countdown at once: displays back, the markers it switched on off again.
  void StopCleanerSense();
  void EndCleanerSense();
  platform::RoutineHandle senseRoutine_;
  platform::Ref<MissionScript> senseMission_;  // the mission whose markers the countdown shows
};
