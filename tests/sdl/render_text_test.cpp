// Text layout with fixed glyphs, UTF-8 decoding and the font library's atlases.
#include "sdl/render_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::TextAnchor;

// Every glyph 10 pixels wide and advancing 10; cells 20 high, lines 24 apart.
class FixedGlyphs : public crewsdl::GlyphSource {
 public:
  const crewsdl::GlyphInfo* Glyph(char32_t c) override {
    auto& g = glyphs_[c];
    g.advance = 10;
    g.width = c == U' ' ? 0 : 10;
    g.height = 20;
    return &g;
  }
  int LineHeight() const override { return 24; }
  int CellHeight() const override { return 20; }

 private:
  std::map<char32_t, crewsdl::GlyphInfo> glyphs_;
};

struct Line {
  float y;
  float x0;
  int glyphs;
};

std::vector<Line> Lines(std::string_view text, float w, float h, TextAnchor a) {
  FixedGlyphs glyphs;
  std::vector<crewsdl::PlacedGlyph> placed;
  crewsdl::LayoutText(text, w, h, a, glyphs, placed);
  std::vector<Line> lines;
  for (const auto& p : placed) {
    if (lines.empty() || lines.back().y != p.y) lines.push_back({p.y, p.x, 0});
    ++lines.back().glyphs;
  }
  return lines;
}

TEST(TextLayout, WrapsWordsAtTheWidthAndBreaksLongWords) {
  // "aaa bbb" is 70 wide and fits in 75; "ccc" goes to the next line.
  auto lines = Lines("aaa bbb ccc", 75, 100, TextAnchor::UpperLeft);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].glyphs, 6);
  EXPECT_EQ(lines[1].glyphs, 3);
  EXPECT_FLOAT_EQ(lines[0].y, 80);  // cell top on the rectangle's top
  EXPECT_FLOAT_EQ(lines[1].y, 56);  // one line height lower
  // A word longer than the width breaks between letters.
  lines = Lines("abcdefghij", 45, 100, TextAnchor::UpperLeft);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].glyphs, 4);
  EXPECT_EQ(lines[2].glyphs, 2);
  // Explicit breaks and no wrapping in a zero-width rectangle.
  lines = Lines("ab\ncd ef", 0, 100, TextAnchor::UpperLeft);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].glyphs, 4);
}

struct AlignCase {
  TextAnchor anchor;
  float x0;  // first glyph of "abcd" (40 wide) in a 100 x 100 rectangle
  float y;   // its cell's bottom
};

TEST(TextLayout, AlignsTheBlockAndEachLine) {
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 0, 80},     {TextAnchor::UpperCenter, 30, 80},
      {TextAnchor::UpperRight, 60, 80},   {TextAnchor::MiddleLeft, 0, 40},
      {TextAnchor::MiddleCenter, 30, 40}, {TextAnchor::LowerRight, 60, 0},
  };
  for (const AlignCase& c : cases) {
    const auto lines = Lines("abcd", 100, 100, c.anchor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].x0, c.x0) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(lines[0].y, c.y) << static_cast<int>(c.anchor);
  }
  // Each line of a block is centred on its own; trailing spaces at a wrap do not count.
  const auto lines = Lines("aaaa bb", 50, 100, TextAnchor::LowerCenter);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].x0, 5);
  EXPECT_FLOAT_EQ(lines[1].x0, 15);
  EXPECT_FLOAT_EQ(lines[1].y, 0);
  EXPECT_FLOAT_EQ(lines[0].y, 24);
}

TEST(TextLayout, DecodesUtf8) {
  EXPECT_EQ(crewsdl::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
            std::u32string({U'a', 0xE9, 0x20AC, 0x1F600}));
  EXPECT_EQ(crewsdl::DecodeUtf8("a\xFF"
                                "b\xE2\x82"),
            std::u32string({U'a', 0xFFFD, U'b', 0xFFFD}));
}

// A label that a tween scales through many sizes asks for an atlas per pixel size; the library
// keeps the ones in use and lets the rest go, so memory stays bounded.
TEST(FontLibrary, DropsAtlasesNoTextUsesAnyMore) {
  const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(font)) GTEST_SKIP() << "no DejaVu Sans at " << font;
  crewsdl::FontLibrary fonts("/nonexistent-content", font);
  crewsdl::FontAtlas* steady = fonts.Atlas("DejaVuSans", 20, platform::FontStyle::Normal);
  ASSERT_NE(steady, nullptr);
  const crewsdl::GlyphInfo* a = steady->Glyph(U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 0);
  EXPECT_GT(a->advance, 0);
  EXPECT_EQ(a->height, steady->CellHeight());
  for (int size = 21; size < 221; ++size) {
    EXPECT_EQ(fonts.Atlas("DejaVuSans", 20, platform::FontStyle::Normal), steady);
    ASSERT_NE(fonts.Atlas("DejaVuSans", size, platform::FontStyle::Normal), nullptr);
    fonts.EndFrame();
    // The steady one, and the sizes of the last frames.
    EXPECT_LE(fonts.AtlasCount(), std::max<std::size_t>(crewsdl::FontLibrary::kKeepAtlases,
                                                        crewsdl::FontLibrary::kGraceFrames + 2));
  }
  EXPECT_TRUE(fonts.TakeErrors().empty());
  // Glyphs of big sizes still fit their atlas.
  crewsdl::FontAtlas* big = fonts.Atlas("DejaVuSans", 220, platform::FontStyle::Bold);
  ASSERT_NE(big, nullptr);
  for (char32_t c = U'A'; c <= U'Z'; ++c) ASSERT_NE(big->Glyph(c), nullptr) << static_cast<char>(c);
  EXPECT_GT(big->Glyph(U'W')->width, 100);
}

}  // namespace
