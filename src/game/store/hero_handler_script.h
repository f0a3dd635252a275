// HeroHandlerScript: the computer's hero page.
//
// Hero skills and fame come with the store; until then the page is empty and EnableSkills does
// nothing.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"

// The hero page of the computer.
class HeroHandlerScript : public platform::Component {
 public:
  void EnableSkills();  // no-op until the skills exist

  static void Describe(platform::ClassBuilder<HeroHandlerScript>& b);
};
