/*
 * Switches the hero page between its tabs. Each Enable method first closes every panel and shrinks
 * every tab button through DisableAllPanels, then enlarges its own button and opens its own panel.
 * Buttons and panels may be unset; whatever is unset is skipped.
 */
#include "game/store/hero_handler_script.h"

#include "game/app/sound_manager.h"
#include "game/store/hero_fame_script.h"
#include "game/store/hero_skills_script.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

constexpr float kChosenTabScale = 1.25f;
constexpr float kOtherTabScale = 0.9f;

// Sets an absolute scale, so repeated choices don't add up: a chosen tab at 1.25 drops to 0.9, not
// to 1.25 * 0.9 = 1.125.
void ScaleTab(const platform::Ref<platform::Button>& tab, float scale) {
  if (tab) tab->Object().SetLocalScale({scale, scale, scale});
}

}  // namespace

void HeroHandlerScript::Start() {
  if (SkillsBtn) SkillsBtn->onClick.Connect(*this, [this] { EnableSkills(); });
}

// Opens on the skills tab, click sound included.
void HeroHandlerScript::Init() {
  EnableSkills();
}

void HeroHandlerScript::EnableSkills() {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->PlaySfx(sound->click);
  DisableAllPanels();
  // Must follow DisableAllPanels, which sets this button back to 0.9 too.
  ScaleTab(SkillsBtn, kChosenTabScale);
  if (!SkillsPanel) return;
  SkillsPanel->Object().SetActive(true);
  SkillsPanel->Init();
}

void HeroHandlerScript::EnableFame() {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->PlaySfx(sound->click);
  DisableAllPanels();
  ScaleTab(FameBtn, kChosenTabScale);
  if (!FamePanel) return;
  FamePanel->Object().SetActive(true);
  // Runs on every opening of the tab, so the fame catalogue is checked against the record again
  // each time.
  FamePanel->Init();
}

void HeroHandlerScript::EnableMissions() {
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->PlaySfx(sound->click);
  DisableAllPanels();
  ScaleTab(MissionsBtn, kChosenTabScale);
  // A plain scene object with no Init to run, unlike the other two panels.
  if (MissionsPanel) MissionsPanel->SetActive(true);
}

void HeroHandlerScript::DisableAllPanels() {
  if (SkillsPanel) SkillsPanel->Object().SetActive(false);
  if (FamePanel) FamePanel->Object().SetActive(false);
  if (MissionsPanel) MissionsPanel->SetActive(false);
  ScaleTab(SkillsBtn, kOtherTabScale);
  ScaleTab(FameBtn, kOtherTabScale);
  ScaleTab(MissionsBtn, kOtherTabScale);
}

void HeroHandlerScript::Describe(platform::ClassBuilder<HeroHandlerScript>& b) {
  b.Field("SkillsBtn", &HeroHandlerScript::SkillsBtn)
      .Field("FameBtn", &HeroHandlerScript::FameBtn)
      .Field("MissionsBtn", &HeroHandlerScript::MissionsBtn)
      .Field("SkillsPanel", &HeroHandlerScript::SkillsPanel)
      .Field("FamePanel", &HeroHandlerScript::FamePanel)
      .Field("MissionsPanel", &HeroHandlerScript::MissionsPanel)
      .Method("Init", &HeroHandlerScript::Init)
      .Method("EnableSkills", &HeroHandlerScript::EnableSkills)
      .Method("EnableFame", &HeroHandlerScript::EnableFame)
      .Method("EnableMissions", &HeroHandlerScript::EnableMissions)
      .Method("DisableAllPanels", &HeroHandlerScript::DisableAllPanels);
}
