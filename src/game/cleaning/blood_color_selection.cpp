/*
 * Lets the player pick one of four colours, marks the chosen button with an outline and stores the
 * colour as hex text. Each button leads to SelectColor, which updates the outline and the
 * preference together. Start sends the loaded colour down the same path, so a missing or
 * unreadable preference ends up stored as red. Loading reads the preference each time and depends
 * on no state set by Start, so other components can ask for the colour at any moment.
 */
#include "game/cleaning/blood_color_selection.h"

#include <array>

#include "game/persistence/progress_keys.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/color_hex.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// 235/255 and 4/255: stored as FFEB04FF.
constexpr platform::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Holds a reference, not a copy: the colour must outlive the entry, as the constants above do. A
// temporary would leave it dangling.
struct Choice {
  const platform::Color& color;
  const char* name;
};
// In the order the choices are compared.
constexpr std::array<Choice, 4> kChoices{{
    {kRed, "Red"},
    {kBlue, "Blue"},
    {kYellow, "Yellow"},
    {kGreen, "Green"},
}};

// A missing button or one without an Outline component is skipped.
void SetButtonOutline(const platform::Ref<platform::Button>& button, bool on) {
  platform::Button* b = button.Get();
  if (b == nullptr) return;
  if (platform::Outline* outline = b->GetComponent<platform::Outline>()) outline->SetEnabled(on);
}

}  // namespace

void BloodColorSelection::Start() {
  // Takes the select method as a member pointer, which the click handler copies, so it stays valid
  // after Start returns. A button that is not set is passed over.
  const auto bind = [this](const platform::Ref<platform::Button>& button,
                           void (BloodColorSelection::*select)()) {
    if (platform::Button* b = button.Get())
      b->onClick.Connect(*this, [this, select] { (this->*select)(); });
  };
  bind(redButton, &BloodColorSelection::SelectRed);
  bind(BlueButton, &BloodColorSelection::SelectBlue);
  bind(yellowButton, &BloodColorSelection::SelectYellow);
  bind(greenButton, &BloodColorSelection::SelectGreen);
  // The stored choice is written back, so the key exists from the first start on.
  SelectColor(LoadSelectedColor());
}

platform::Color BloodColorSelection::LoadSelectedColor() {
  platform::Engine& engine = GetEngine();
  if (PrefHas(engine, COLOR_PREF_KEY)) {
    const std::string stored = PrefString(engine, COLOR_PREF_KEY);
    // The text is stored without the leading # that the parser is given: green is kept as 00FF00FF
    // and parsed as #00FF00FF. Text that does not parse falls through to red.
    if (const auto color = platform::ParseHtmlColor("#" + stored)) return *color;
  }
  GetLog().Info("Loaded Saved Color: " + GetColor(kRed));
  return kRed;
}

void BloodColorSelection::SelectColor(const platform::Color& color) {
  EnableOutline(color);
  SavePrefString(GetEngine(), COLOR_PREF_KEY, platform::ColorToHex(color));
  GetLog().Info("Selected Color Saved: " + GetColor(color));
}

// Compares with a tolerance, because a colour that went through two hex digits per channel may
// differ slightly from its constant. The name is used for log lines here, not for storage.
std::string BloodColorSelection::GetColor(const platform::Color& _color) const {
  for (const Choice& choice : kChoices) {
    if (platform::ColorsApproximatelyEqual(_color, choice.color)) return choice.name;
  }
  return "Red";
}

void BloodColorSelection::EnableOutline(const platform::Color& color) {
  // Must keep the order of kChoices, since one index serves both arrays: index 2 is yellow in
  // each.
  const std::array<const platform::Ref<platform::Button>*, 4> buttons{&redButton, &BlueButton,
                                                                      &yellowButton, &greenButton};
  // All outlines go off first, so at most one is lit afterwards. A colour that matches none of the
  // four leaves them all off.
  for (const auto* button : buttons) SetButtonOutline(*button, false);
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    if (platform::ColorsApproximatelyEqual(color, kChoices[i].color)) {
      SetButtonOutline(*buttons[i], true);
      return;
    }
  }
}

void BloodColorSelection::SelectRed() {
  SelectColor(kRed);
}
void BloodColorSelection::SelectBlue() {
  SelectColor(kBlue);
}
void BloodColorSelection::SelectYellow() {
  SelectColor(kYellow);
}
void BloodColorSelection::SelectGreen() {
  SelectColor(kGreen);
}

void BloodColorSelection::Describe(platform::ClassBuilder<BloodColorSelection>& b) {
  b.Field("redButton", &BloodColorSelection::redButton)
      .Field("BlueButton", &BloodColorSelection::BlueButton)
      .Field("yellowButton", &BloodColorSelection::yellowButton)
      .Field("greenButton", &BloodColorSelection::greenButton)
      .Method("SelectRed", &BloodColorSelection::SelectRed)
      .Method("SelectBlue", &BloodColorSelection::SelectBlue)
      .Method("SelectYellow", &BloodColorSelection::SelectYellow)
      .Method("SelectGreen", &BloodColorSelection::SelectGreen);
}
