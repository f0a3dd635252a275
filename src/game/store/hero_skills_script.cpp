/*
 * Checks the skills catalogue against the record's Skills list, then has BuyPower draw the cards
 * from it.
 */
#include "game/store/hero_skills_script.h"

#include "game/persistence/game_data_handler.h"
#include "game/store/buy_power.h"
#include "platform/content/registry.h"

void HeroSkillsScript::Init() {
  platform::Engine& engine = GetEngine();
  GameDataHandler(engine).Check_HeroData(Skills_Data, GameData::Instance(engine).Skills);
  UpdateSkillsStatuses();
}

// Redraws from Skills_Data as it stands; only Init compares it with the record first.
void HeroSkillsScript::UpdateSkillsStatuses() {
  BuyPower::ShowCards(Skills_Data, Skills);
}

void HeroSkillsScript::Describe(platform::ClassBuilder<HeroSkillsScript>& b) {
  b.Field("Skills_Data", &HeroSkillsScript::Skills_Data)
      .Field("Skills", &HeroSkillsScript::Skills)
      .Method("Init", &HeroSkillsScript::Init)
      .Method("UpdateSkillsStatuses", &HeroSkillsScript::UpdateSkillsStatuses);
}
