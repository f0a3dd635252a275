// The scene controller's tool selection: the tool panel, the locks, the tool in hand with its
// saved dirt, the tutorial pointers on the tool buttons, and the full-of-dirt notice.
#include <string>

#include "game/app/sound_manager.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/scene/tool_selector.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr float kPanelTweenSeconds = 0.25f;

void PlayClick(platform::Engine& engine) {
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlaySfx(sound->click);
}

// Shows or hides a pointer and sets the alpha of its image.
void SetPointer(platform::SceneObject* pointer, bool active, float alpha) {
  if (pointer == nullptr) return;
  // The alpha is set before the object is switched on, so the pointer never shows with its old
  // value. A pointer without an image is still switched on or off.
  if (auto* image = pointer->GetComponent<platform::Image>()) image->color.a = alpha;
  pointer->SetActive(active);
}

// The tool button a pointer sits on (its parent) becomes interactable.
void EnableButtonUnder(platform::SceneObject* pointer) {
  // The button is looked for on the direct parent only. A null pointer, one without a parent, or a
  // parent without a button changes nothing.
  platform::SceneObject* holder = pointer != nullptr ? pointer->Parent() : nullptr;
  auto* button = holder != nullptr ? holder->GetComponent<platform::Button>() : nullptr;
  if (button != nullptr) button->SetInteractable(true);
}

}  // namespace

void GameManager::SelectTool(int val) {
  platform::Engine& engine = GetEngine();
  // The range test comes first, so a value outside Hand to Washer is never cast to Tools or used
  // to build an unlock key. One step below Hand, for instance, makes known false, and the saved
  // preference is not read at all.
  const bool known = val >= static_cast<int>(Tools::Hand) && val <= static_cast<int>(Tools::Washer);
  // An unlock entry that was never saved reads as 0 and counts as locked. A refusal shows a
  // message and leaves selectedTool, the panel and the tool in hand as they were.
  if (!known || PrefInt(engine, ToolUnlockKey(val), 0) != 1) {
    if (toolInfoTxt) {
      toolInfoTxt->text = val == static_cast<int>(Tools::Washer)
                              ? "Buy Washer From Store To Unlock It!!!"
                              : "Pick Tool To Unlock It!!!";
      toolInfoTxt->Object().SetActive(true);
    }
    PlayClick(engine);
    return;
  }
  selectedTool = static_cast<Tools>(val);
  GetLog().Info("selected tool is " + EnumName(selectedTool));
  // It is the parent of the bar image that is shown or hidden, so the whole frame goes away with
  // Hand and comes back with the other tools.
  platform::SceneObject* barFrame = ToolBarImg ? ToolBarImg->Object().Parent() : nullptr;
  if (selectedTool != Tools::Hand) {
    if (barFrame != nullptr) barFrame->SetActive(true);
    // A packed body still being carried is given up before another tool is taken; choosing Hand
    // keeps it.
    if (_playerBodyPicker && _playerBodyPicker->HavePackDead) _playerBodyPicker->ThrowDeadBody();
  } else if (barFrame != nullptr) {
    barFrame->SetActive(false);
  }
  // The tool number doubles as the index into toolsSprites, so that list has to follow the order
  // of Tools. If the list is too short, the button keeps its previous picture.
  if (ToolsBtn && val < static_cast<int>(toolsSprites.size())) {
    if (auto* image = ToolsBtn->GetComponent<platform::Image>()) image->sprite = toolsSprites[val];
  }
  // This is a toggle, not a close: it shuts the panel because a tool is normally picked while the
  // panel is open. Called with the panel closed, SelectTool would open it.
  ShowHideTools();
  EnablePlayerTool();
  if (toolInfoTxt) toolInfoTxt->Object().SetActive(false);
  PlayClick(engine);
}

void GameManager::ShowHideTools() {
  platform::Engine& engine = GetEngine();
  PlayClick(engine);
  const bool wasOpen = ToolActive;
  // The flag flips even when no panel is assigned, so it follows the clicks and not the panel
  // itself.
  ToolActive = !ToolActive;
  if (!ToolsPanel) return;
  platform::SceneObject& panel = *ToolsPanel;
  engine.Tweens().Kill(panel);  // a quick second click must not let an old close win
  if (wasOpen) {
    // The callback runs after the tween, when the panel may already be gone, so it holds a
    // reference that it tests and not the bare panel. The object stays active until the shrinking
    // ends; switching it off at once would hide the movement.
    platform::Ref<platform::SceneObject> target(&panel);
    engine.Tweens()
        .Scale(panel, platform::Vector3(0.0f, 1.0f, 1.0f), kPanelTweenSeconds)
        .OnComplete([target] {
          if (target) target->SetActive(false);
        });
  } else {
    panel.SetActive(true);
    engine.Tweens().Scale(panel, platform::Vector3(1.0f, 1.0f, 1.0f), kPanelTweenSeconds);
    // The locks are read again at each opening, so a tool unlocked since the last time loses its
    // lock here. The pointers follow, because the saved tool info may have changed too.
    CheckToolsStatus();
    EnableToolArrow();
  }
}

void GameManager::CheckToolsStatus() {
  for (std::size_t i = 0; i < toolsBtn.size(); ++i) {
    platform::Button* button = toolsBtn[i].Get();
    // The lock picture must be the first child of its button. The index i has to equal the Tools
    // value, since SelectTool builds the same unlock key from that value: the entry at index 2
    // shows the lock of tool 2.
    platform::SceneObject* lock = button != nullptr ? button->Object().GetChild(0) : nullptr;
    if (lock != nullptr) {
      lock->SetActive(PrefInt(GetEngine(), ToolUnlockKey(static_cast<int>(i)), 0) == 0);
    }
  }
  if (toolInfoTxt) toolInfoTxt->Object().SetActive(false);
}

void GameManager::EnablePlayerTool() {
  platform::Engine& engine = GetEngine();
  // The dirt notice is taken down before the switch, so the one raised for the tool just put away
  // does not stay on screen with the new one.
  DisableToolDirty();
  ToolSelector* tools = _playerTools.Get();
  switch (selectedTool) {
    case Tools::Hand:
      DisableToolArrow();
      if (tools != nullptr) tools->SetHands();
      break;
    case Tools::Sponge:
      DisableToolArrow();
      if (SpongController) SpongController->GetProgress();
      if (tools != nullptr) tools->PickSponge();
      // Only the sponge and the mop write kPrevTool. Going from the mop to the bucket therefore
      // leaves "GroundStain" saved, and the entry keeps naming the last of these two tools.
      SavePrefString(engine, ProgressKeys::kPrevTool, "SpongeStain");
      break;
    case Tools::Mop:
      DisableToolArrow();
      if (MopController) MopController->GetProgress();
      if (tools != nullptr) tools->PickMop();
      SavePrefString(engine, ProgressKeys::kPrevTool, "GroundStain");
      break;
    case Tools::TrashBin:
      if (TrashController_) TrashController_->SetPower();
      if (tools != nullptr) tools->PickTrash();
      break;
    case Tools::Bucket:
      DisableToolArrow();
      if (_waterBucket) _waterBucket->GetProgress();
      if (tools != nullptr) tools->PickWaterBucket();
      break;
    case Tools::Washer:
      if (WasherController) WasherController->LoadProgress();
      if (tools != nullptr) tools->PickWasher();
      break;
  }
}

// Translates the tag that Raycaster saves with a hint into the pointer on the matching tool
// button. The strings must stay equal to those tags; an unknown tag, or a scene without the UI,
// gives null, which the callers accept.
platform::SceneObject* GameManager::PointerFor(const std::string& toolInfo) const {
  UIManager* ui = Ui();
  if (ui == nullptr) return nullptr;
  if (toolInfo == "GroundStain") return ui->MopBtn_Hand.Get();
  if (toolInfo == "SpongeStain") return ui->SpongeBtn_Hand.Get();
  if (toolInfo == "Trash") return ui->TrashBtn_Hand.Get();
  if (toolInfo == "WaterBucket") return ui->BucketBtn_Hand.Get();
  if (toolInfo == "DeadBody") return ui->HandsBtn_Hand.Get();
  return nullptr;
}

void GameManager::EnableToolArrow() {
  platform::Engine& engine = GetEngine();
  const GameData& data = GameData::Instance(engine);
  const std::string toolInfo = PrefString(engine, ProgressKeys::kToolInfo, "");
  // Without a saved tag, or before the starter tools are collected, the buttons and pointers are
  // left untouched.
  if (toolInfo.empty() || !data.CollectTools) return;
  UIManager* ui = Ui();
  if (!data.UseToolTutorial) {
    // The tool tutorial: only the tool that the last hint named may be chosen.
    if (ui != nullptr) ui->DisableToolBtns();
    SetPointer(ui != nullptr ? ui->ToolsBtn_Hand.Get() : nullptr, false, 0.0f);
    SetPointer(PointerFor(toolInfo), true, 1.0f);
  } else if (ui != nullptr && ui->ToolsBtn_Hand) {
    ui->ToolsBtn_Hand->SetActive(false);
  }
  // This has to come after DisableToolBtns, because it makes the one button under the hinted
  // pointer usable again. In the other order the tutorial would leave no tool to choose.
  ToolBtn_Enabler();
}

void GameManager::ToolBtn_Enabler() {
  const std::string toolInfo = PrefString(GetEngine(), ProgressKeys::kToolInfo, "");
  platform::SceneObject* pointer = PointerFor(toolInfo);
  if (pointer == nullptr) return;
  // The hands pointer is switched on here whether or not the tutorial branch ran. For the other
  // tags only the button is enabled, and their pointer stays as EnableToolArrow left it.
  if (toolInfo == "DeadBody") pointer->SetActive(true);
  EnableButtonUnder(pointer);
}

void GameManager::DisableToolArrow() {
  // Once UseToolTutorial is set, this does nothing, so the calls in EnablePlayerTool matter only
  // before that.
  if (GameData::Instance(GetEngine()).UseToolTutorial) return;
  UIManager* ui = Ui();
  if (ui == nullptr) return;
  SetPointer(ui->ToolsBtn_Hand.Get(), false, 1.0f);
  // The tools button had been lifted above the dark background for the highlight.
  if (ui->ToolsButton && ui->ControlsPanel) ui->ToolsButton->SetParent(ui->ControlsPanel.Get());
  // The loop walks over addresses of the UI's own references, so nothing is copied, and a pointer
  // that is not assigned is skipped.
  for (const auto* pointer : {&ui->HandsBtn_Hand, &ui->MopBtn_Hand, &ui->SpongeBtn_Hand,
                              &ui->TrashBtn_Hand, &ui->BucketBtn_Hand}) {
    if (*pointer) (*pointer)->SetActive(false);
  }
}

void GameManager::EnableToolDirty() {
  if (DirtyTxt) DirtyTxt->SetActive(true);
  if (cleanTxt) cleanTxt->Object().SetActive(true);
  platform::Engine& engine = GetEngine();
  const ObjectMover* mover = ObjectMover::Find(engine);
  // A missing mover counts as a bucket not yet put down, so the pointer to the bucket is still
  // given. The notice itself is already on by then and does not depend on either test.
  if (GameData::Instance(engine).UseToolTutorial || (mover != nullptr && mover->bucketDroped)) {
    return;
  }
  if (UIManager* ui = Ui()) {
    ui->EnableInfo("");
    ui->MakeToolBtnArrowVisible("WaterBucket");
  }
}

void GameManager::DisableToolDirty() {
  if (DirtyTxt) DirtyTxt->SetActive(false);
  if (cleanTxt) cleanTxt->Object().SetActive(false);
}

void GameManager::DescribeTools(platform::ClassBuilder<GameManager>& b) {
  // The registered names are separate strings, so renaming a member does not rename its entry.
  // Anything that looks a field or method up by name depends on these strings.
  b.Field("selectedTool", &GameManager::selectedTool)
      .Field("ToolActive", &GameManager::ToolActive)
      .Field("ToolsPanel", &GameManager::ToolsPanel)
      .Field("toolsBtn", &GameManager::toolsBtn)
      .Field("toolsSprites", &GameManager::toolsSprites)
      .Field("ToolsBtn", &GameManager::ToolsBtn)
      .Field("ToolBarImg", &GameManager::ToolBarImg)
      .Field("toolInfoTxt", &GameManager::toolInfoTxt)
      .Field("DirtyTxt", &GameManager::DirtyTxt)
      .Field("cleanTxt", &GameManager::cleanTxt)
      .Field("_playerTools", &GameManager::_playerTools)
      .Field("check", &GameManager::check)
      .Field("_Sink", &GameManager::_Sink)
      .Field("_ToolToPick", &GameManager::_ToolToPick)
      .Field("_stain", &GameManager::_stain)
      .Field("_trashObj", &GameManager::_trashObj)
      .Field("_deadBody", &GameManager::_deadBody)
      .Field("_deadBodyPacked", &GameManager::_deadBodyPacked)
      .Field("_Vehicle", &GameManager::_Vehicle)
      .Field("_washer", &GameManager::_washer)
      .Field("_waterBucketOutline", &GameManager::_waterBucketOutline)
      .Field("_washerOutline", &GameManager::_washerOutline)
      .Field("SpongController", &GameManager::SpongController)
      .Field("MopController", &GameManager::MopController)
      .Field("WasherController", &GameManager::WasherController)
      .Field("TrashController_", &GameManager::TrashController_)
      .Field("_waterBucket", &GameManager::_waterBucket)
      .Field("_playerBodyPicker", &GameManager::_playerBodyPicker)
      .Method("SelectTool", &GameManager::SelectTool)
      .Method("ShowHideTools", &GameManager::ShowHideTools)
      .Method("CheckToolsStatus", &GameManager::CheckToolsStatus)
      .Method("EnablePlayerTool", &GameManager::EnablePlayerTool)
      .Method("EnableToolArrow", &GameManager::EnableToolArrow)
      .Method("ToolBtn_Enabler", &GameManager::ToolBtn_Enabler)
      .Method("DisableToolArrow", &GameManager::DisableToolArrow)
      .Method("EnableToolDirty", &GameManager::EnableToolDirty)
      .Method("DisableToolDirty", &GameManager::DisableToolDirty);
}
