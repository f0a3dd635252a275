#include "game/store/hero_handler_script.h"

#include "platform/content/registry.h"

// The page has no skills to show yet (see the header).
void HeroHandlerScript::EnableSkills() {}

void HeroHandlerScript::Describe(platform::ClassBuilder<HeroHandlerScript>& b) {
  b.Method("EnableSkills", &HeroHandlerScript::EnableSkills);
}
