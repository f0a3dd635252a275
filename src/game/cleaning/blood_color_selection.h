// BloodColorSelection: the player's choice of blood colour, stored as RRGGBBAA text.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The panel of four colour buttons (each with an outline).
class BloodColorSelection : public platform::Component {
 public:
  static constexpr const char* COLOR_PREF_KEY = "SelectedColor";

  platform::Ref<platform::Button> redButton;
  platform::Ref<platform::Button> BlueButton;
  platform::Ref<platform::Button> yellowButton;
  platform::Ref<platform::Button> greenButton;

  void Start() override;

  platform::Color LoadSelectedColor();
  void SelectColor(const platform::Color& color);
  std::string GetColor(const platform::Color& _color) const;
  void EnableOutline(const platform::Color& color);
  // The four choices for the buttons.
  void SelectRed();
  void SelectBlue();
  void SelectYellow();
  void SelectGreen();

  static void Describe(platform::ClassBuilder<BloodColorSelection>& b);
};
