// The scene controller's start-up: the first frame, the choice of what the player gets, the
// truck and the safe house, the computer hooks, the currency and level displays, the reward and
// the player's walking and look settings.
#include "game/scene/game_manager.h"

#include <string>

#include "game/ads/ads_calling_manager.h"
#include "game/app/sound_manager.h"
#include "game/missions/mission_script.h"
#include "game/missions/tutorial_manager.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/file_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"
#include "platform/app/application.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/input/first_person_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

GameManagerRunState& GameManager::RunState(platform::Engine& engine) {
  return engine.Context<GameManagerRunState>();
}

void GameManager::Awake() {
  Slot(GetEngine()).Reset(this);
}

UIManager* GameManager::Ui() const {
  return UIManager::Find(GetEngine());
}

void GameManager::Save() const {
  FileManager::SaveData(GetEngine());
}

void GameManager::PlaceAt(platform::SceneObject* object, const platform::SceneObject* marker) {
  if (object == nullptr) return;
  // Off while it moves, so the character controller and physics take the new place afresh.
  // Without a marker it stays where it is, but it is shown all the same.
  object->SetActive(false);
  if (marker != nullptr) object->SetPositionAndRotation(marker->Position(), marker->Rotation());
  object->SetActive(true);
}

void GameManager::Start() {
  platform::Engine& engine = GetEngine();
  // Our assets stay in the engine's library for the whole run, so there is nothing to unload.
  engine.App().targetFrameRate = 120;
  SavePrefInt(engine, ToolUnlockKey(static_cast<int>(Tools::Hand)), 1);  // hands are never locked
  if (computerBtn) computerBtn->onClick.Connect(*this, [this] { OpenStore(); });
  if (CleanerSense_valTxt) CleanerSense_valTxt->text = std::to_string(CleanerSenseVal);
  UpdateCurrency();
  UpdateGameLevel(0);
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlayBg();
  ApplyHeroSpeed();

  GameManagerRunState& run = RunState(engine);
  if (run.startStore_Show) {
    Init();
    Ads_Calling_Manager::ShowBanner2(engine);
  } else if (_Store) {
    // The first gameplay scene of a run opens on the bank page; closing it runs Init.
    _Store->EnableBank(true, true);
  } else {
    GetLog().Warning("The scene has no computer: starting without the bank page");
    Init();
  }
  Ads_Calling_Manager::ShowBanner1(engine);
  if (!run.startInterAd_Show) {
    Ads_Calling_Manager::showAppOpen(engine);
    run.startInterAd_Show = true;
  }
  Ads_Calling_Manager::HideMediumBanner1(engine);
  Ads_Calling_Manager::HideMediumBanner2(engine);
}

void GameManager::Init() {
  SetVehicle();
  GameData& data = GameData::Instance(GetEngine());
  if (!data.Tutorial) {
    if (_tutorial) _tutorial->Init();
    if (UIManager* ui = Ui()) {
      if (ui->ToolsButton) ui->ToolsButton->SetActive(false);
      if (ui->JoyStick) ui->JoyStick->SetActive(false);
    }
    SpawnPlayerAtSafeHouse();
  } else if (!data.CollectTools) {
    InitializeSafeHouseMission(0);
  } else if (!data.FirstMission) {
    InitializeSafeHouseMission(1);
  } else if (data.UseToolTutorial && !data.CleanDirtyTools) {
    InitializeSafeHouseMission(2);
  } else if ((data.UseToolTutorial || data.CleanDirtyTools) && !data.CheckComputer) {
    InitializeSafeHouseMission(3);
  } else if (data.CheckComputer && !data.NextMission) {
    InitializeSafeHouseMission(1);
  } else if (data.InMission) {
    Missions = data.CurrentMode == Modes::Office ? OfcMissions : HouseMissions;
    InitializeMission(data.MissionIndex);
  } else if (data.ToSafeHouse) {
    SpawnPlayerAtSafeHouse();
    data.ToSafeHouse = false;
    Save();
  }
  // Otherwise the player and the truck stay where the scene and SetVehicle put them.
}

void GameManager::SetVehicle() {
  for (const auto& vehicle : Vehicles) {
    if (vehicle) vehicle->SetActive(false);
  }
  const GameData& data = GameData::Instance(GetEngine());
  const int index = data.VehicleIndex;
  if (index < 0 || index >= static_cast<int>(Vehicles.size()) || !Vehicles[index]) {
    GetLog().Error("The scene has no truck " + std::to_string(index));
    CurrentVehicle.Reset();
    return;
  }
  CurrentVehicle = Vehicles[index];
  const int paint = data.VehicleTexture;
  platform::SceneObject* body = CurrentVehicle->GetChild(0);
  auto* renderer = body != nullptr ? body->GetComponent<platform::MeshRenderer>() : nullptr;
  if (renderer != nullptr && paint >= 0 && paint < static_cast<int>(VehicleTextures.size())) {
    renderer->GetMaterial().mainTexture = VehicleTextures[paint];
  }
  if (data.InMission) return;  // the truck shows up at the job when the mission is enabled
  PlaceAt(CurrentVehicle.Get(), VehicleSafeHouse.Get());
}

void GameManager::SpawnPlayerAtSafeHouse() {
  PlaceAt(_Player.Get(), PlayerSafeHouse.Get());
  PlaceAt(CurrentVehicle.Get(), VehicleSafeHouse.Get());
  ToolActive = true;  // so that selecting the hand closes the panel
  SelectTool(static_cast<int>(Tools::Hand));
  SetSafeHouseProps(true);
}

void GameManager::EnableComputer() {
  if (computerBtn) computerBtn->Object().SetActive(true);
  if (GameData::Instance(GetEngine()).CheckComputer) return;
  if (computerArrow) computerArrow->SetActive(true);
  UIManager* ui = Ui();
  if (ui != nullptr && ui->blackBg) ui->OpenBlackBg(*ui->blackBg, 0.35f);
}

void GameManager::DisableComputer() {
  if (computerBtn) computerBtn->Object().SetActive(false);
  if (GameData::Instance(GetEngine()).CheckComputer) return;
  if (computerArrow) computerArrow->SetActive(false);
  UIManager* ui = Ui();
  if (ui != nullptr && ui->blackBg) ui->CloseBlackBg(*ui->blackBg);
}

void GameManager::OpenStore() {
  if (_Store) _Store->OpenComputer();
}

void GameManager::SetSafeHouseProps(bool value) {
  for (const auto& prop : SafeHouseProps) {
    if (prop) prop->SetActive(value);
  }
}

void GameManager::UpdateCurrency() {
  const GameData& data = GameData::Instance(GetEngine());
  UIManager* ui = Ui();
  if (ui == nullptr) return;
  if (ui->MoneyTxt) ui->MoneyTxt->text = std::to_string(data.Money);
  if (ui->StarTxt) ui->StarTxt->text = std::to_string(data.Stars);
}

void GameManager::UpdateGameLevel(int val) {
  GameData& data = GameData::Instance(GetEngine());
  UIManager* ui = Ui();
  platform::Image* filler = ui != nullptr ? ui->GameLevelFiller.Get() : nullptr;
  data.CurrentProgress += val;
  // Every full bar is a level; what lies beyond it is carried over to the next one.
  while (data.CurrentProgress >= DataManager::MaxProgressVal) {
    data.GameLevel += 1;
    data.CurrentProgress -= DataManager::MaxProgressVal;
  }
  if (filler != nullptr) {
    filler->SetFillAmount(static_cast<float>(data.CurrentProgress) /
                          static_cast<float>(DataManager::MaxProgressVal));
  }
  if (ui != nullptr && ui->GameLevelTxt) {
    ui->GameLevelTxt->text = "LEVEL " + std::to_string(data.GameLevel);
  }
  Save();
}

void GameManager::GiveMissionReward() {
  AddMissionBonuses(GameData::Instance(GetEngine()));
  Save();  // a payment is kept at once, like every other change of the currencies
}

void GameManager::ChangeRotation(float val) {
  platform::FirstPersonController* controller =
      _Player ? _Player->GetComponent<platform::FirstPersonController>() : nullptr;
  if (controller != nullptr) controller->SetLookSensitivity(val);
}

void GameManager::AddPlayerSpeed(float extraSpeed) {
  platform::FirstPersonController* controller =
      _Player ? _Player->GetComponent<platform::FirstPersonController>() : nullptr;
  if (controller != nullptr) controller->AddWalkingSpeed(extraSpeed);
}

void GameManager::ApplyHeroSpeed() {
  platform::FirstPersonController* controller =
      _Player ? _Player->GetComponent<platform::FirstPersonController>() : nullptr;
  if (controller == nullptr) return;
  if (baseWalkingSpeed_ < 0.0f) baseWalkingSpeed_ = controller->walkingSpeed;
  controller->walkingSpeed =
      baseWalkingSpeed_ + static_cast<float>(GameData::Instance(GetEngine()).ExtraHeroSpeed);
}

void GameManager::Describe(platform::ClassBuilder<GameManager>& b) {
  DescribeMissions(b);
  DescribeTools(b);
  DescribeSink(b);
  DescribeCarry(b);
  b.Method("UpdateCurrency", &GameManager::UpdateCurrency)
      .Method("UpdateGameLevel", &GameManager::UpdateGameLevel)
      .Method("GiveMissionReward", &GameManager::GiveMissionReward)
      .Method("ChangeRotation", &GameManager::ChangeRotation)
      .Method("AddPlayerSpeed", &GameManager::AddPlayerSpeed)
      .Method("ApplyHeroSpeed", &GameManager::ApplyHeroSpeed)
      .Method("SetVehicle", &GameManager::SetVehicle)
      .Method("SpawnPlayerAtSafeHouse", &GameManager::SpawnPlayerAtSafeHouse)
      .Method("EnableComputer", &GameManager::EnableComputer)
      .Method("DisableComputer", &GameManager::DisableComputer)
      .Method("OpenStore", &GameManager::OpenStore)
      .Method("SetSafeHouseProps", &GameManager::SetSafeHouseProps);
}
