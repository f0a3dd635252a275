/*
 * Works out how full a cleaning tool is, shows it on the shared dirt bar, and opens and closes the
 * dimming behind tutorial prompts. The scene controller and the UI are looked up at each call, so
 * a scene without them just gets no display. Two reads of the game record tell callers whether the
 * tutorial is running or over.
 */
#include "game/cleaning/cleaning_tool.h"

#include "game/core/game_data.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

float DirtFraction(float dirt, float capacity) {
  // Dirt 30 of capacity 120 gives 0.25.
  if (capacity > 0.0f) return dirt / capacity;
  return dirt > 0.0f ? 1.0f : 0.0f;
}

void SetToolBar(platform::Engine& engine, float fill) {
  GameManager* manager = GameManager::Find(engine);
  if (manager != nullptr && manager->ToolBarImg) manager->ToolBarImg->SetFillAmount(fill);
}

void DimForToolPrompt(platform::Engine& engine) {
  UIManager* ui = UIManager::Find(engine);
  if (ui == nullptr || !ui->blackBg) return;
  // The callback keeps its own copy of this reference, so it does not depend on the UI manager
  // when it runs.
  const platform::Ref<platform::SceneObject> toolsButton = ui->ToolsButton;
  ui->OpenBlackBg(*ui->blackBg, 0.35f, [toolsButton] {
    if (!toolsButton) return;
    if (auto* button = toolsButton->GetComponent<platform::Button>()) {
      button->SetInteractable(false);
    }
  });
}

void EndToolPromptDimming(platform::Engine& engine) {
  UIManager* ui = UIManager::Find(engine);
  if (ui == nullptr) return;
  if (ui->ToolsButton && ui->ControlsPanel) ui->ToolsButton->SetParent(ui->ControlsPanel.Get());
  if (ui->blackBg) ui->CloseBlackBg(*ui->blackBg);
}

bool InToolTutorial(platform::Engine& engine) {
  const GameData& record = GameData::Instance(engine);
  return !record.UseToolTutorial && record.Tutorial && record.CollectTools;
}

bool ToolTutorialDone(platform::Engine& engine) {
  return GameData::Instance(engine).UseToolTutorial;
}
