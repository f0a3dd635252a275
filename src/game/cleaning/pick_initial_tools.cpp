#include "game/cleaning/pick_initial_tools.h"

#include "game/app/sound_manager.h"
#include "game/missions/mission_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

constexpr float kDimOpacity = 0.35f;
constexpr float kVoiceDelay = 0.5f;

// The tool a collect task unlocks ("tool_" + n), or -1 for a task that collects no tool.
int UnlockedTool(TaskType type) {
  switch (type) {
    case TaskType::CollectSponge:
    case TaskType::CollectMop:
    case TaskType::CollectTrashBin:
    case TaskType::CollectBucket:
      return static_cast<int>(type) + 1;
    default:
      return -1;
  }
}

void CloseDimming(platform::Engine& engine) {
  UIManager* ui = UIManager::Find(engine);
  if (ui != nullptr && ui->blackBg) ui->CloseBlackBg(*ui->blackBg);
}

}  // namespace

void PickInitialTools::OnEnable() {
  if (objectID.empty()) objectID = GenerateUniqueObjectID();
  LoadProgress();
}

std::string PickInitialTools::GenerateUniqueObjectID() const {
  return ObjectIdOf(Object());
}

void PickInitialTools::LoadProgress() {
  const std::string key = objectID + ProgressKeys::kPick;
  platform::Engine& engine = GetEngine();
  if (PrefHas(engine, key) && PrefInt(engine, key) == 1) Object().SetActive(false);
}

void PickInitialTools::SaveProgress() {
  SavePrefInt(GetEngine(), objectID + ProgressKeys::kPick, 1);
}

void PickInitialTools::EnablePickButton() {
  if (platform::Button* pick = _Pick.Get()) {
    pick->Object().SetActive(true);
    pick->onClick.DisconnectListeners();
    pick->onClick.Connect(*this, [this] { Collect(); });
  }
  // Dimmed whenever a starter tool is offered, also after the tool tutorial.
  UIManager* ui = UIManager::Find(GetEngine());
  if (ui != nullptr && ui->blackBg) ui->OpenBlackBg(*ui->blackBg, kDimOpacity);
}

void PickInitialTools::DisablePickButton() {
  if (platform::Button* pick = _Pick.Get()) pick->Object().SetActive(false);
  CloseDimming(GetEngine());
}

void PickInitialTools::Collect() {
  // A tool that is gone already (a second click before the button was hidden) is not collected
  // twice.
  if (!Object().ActiveInHierarchy()) return;
  platform::Engine& engine = GetEngine();
  GameManager* gm = GameManager::Find(engine);

  if (const int tool = UnlockedTool(Type); tool >= 0) SavePrefInt(engine, ToolUnlockKey(tool), 1);
  if (gm != nullptr) gm->CheckToolsStatus();
  // Counted (and saved) before the tool is stored as picked: a game stopped between the two
  // leaves the tool to be picked again, never a step short of it.
  if (gm != nullptr && gm->CurrentMission) gm->CurrentMission->UpdateMissionTasks(Type, 1);
  SaveProgress();
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlaySfx(sound->pickTool);
  if (EnableHand) Invoke([this] { PlayExtraSound(); }, kVoiceDelay);
  Object().SetActive(false);
  CloseDimming(engine);
}

void PickInitialTools::PlayExtraSound() {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->PlaySfx(voice);
}

void PickInitialTools::Describe(platform::ClassBuilder<PickInitialTools>& b) {
  b.Field("_Pick", &PickInitialTools::_Pick)
      .Field("EnableHand", &PickInitialTools::EnableHand)
      .Field("objectID", &PickInitialTools::objectID)
      .Field("Type", &PickInitialTools::Type)
      .Field("voice", &PickInitialTools::voice)
      .Method("EnablePickButton", &PickInitialTools::EnablePickButton)
      .Method("DisablePickButton", &PickInitialTools::DisablePickButton)
      .Method("Collect", &PickInitialTools::Collect)
      .Method("PlayExtraSound", &PickInitialTools::PlayExtraSound)
      .Method("LoadProgress", &PickInitialTools::LoadProgress)
      .Method("SaveProgress", &PickInitialTools::SaveProgress);
}
