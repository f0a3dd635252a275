#include "game/app/text_animation.h"

#include <cstddef>

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

namespace {

// The end of the letter that starts at byte i of UTF-8 text: a letter outside ASCII takes more
// than one byte, and showing part of one would show a broken glyph.
std::size_t NextLetterEnd(const std::string& text, std::size_t i) {
  if (i >= text.size()) return text.size();
  ++i;
  while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) ++i;
  return i;
}

}  // namespace

void TextAnimation::Start() {
  StartRoutine(RevealText());
}

// Shows "", then each longer start of the text up to all of it, waiting after each; ends after
// the wait that follows the full text.
platform::Routine TextAnimation::RevealText() {
  if (!textComponent) {
    GetLog().Error("Text component is not assigned.");
    co_return;
  }
  fullText = textComponent->text;
  textComponent->text.clear();
  std::size_t shown = 0;
  while (true) {
    currentText = fullText.substr(0, shown);
    // The label may have gone with its object while the routine waited.
    if (!textComponent) co_return;
    textComponent->text = currentText;
    co_await platform::WaitSeconds{revealSpeed};
    if (shown >= fullText.size()) break;
    shown = NextLetterEnd(fullText, shown);
  }
}

void TextAnimation::Describe(platform::ClassBuilder<TextAnimation>& b) {
  b.Field("textComponent", &TextAnimation::textComponent)
      .Field("revealSpeed", &TextAnimation::revealSpeed);
}
