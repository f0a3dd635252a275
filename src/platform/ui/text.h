// Text: a label drawn in a UI rectangle.
#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace platform {

// Bold and italic variants of a font.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A UI label: the string, font, size and alignment; its colour is the Graphic colour (dark grey
// unless set).
class Text : public Graphic {
 public:
  Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace platform
