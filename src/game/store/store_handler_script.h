// StoreHandlerScript: the computer's store page.
//
// The product catalogue comes with the store; until then the page is empty and Init does
// nothing.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"

// The store page of the computer.
class StoreHandlerScript : public platform::Component {
 public:
  void Init();  // no-op until the catalogue exists

  static void Describe(platform::ClassBuilder<StoreHandlerScript>& b);
};
