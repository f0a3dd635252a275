// Text for the GL renderer: glyph atlases rendered with SDL_ttf, and word-wrapped layout.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"

namespace crewsdl {

// Where one glyph sits in an atlas, and how it moves the pen (all in pixels). The cell spans the
// font's full height, its top on the line's top.
struct GlyphInfo {
  int atlasX = 0, atlasY = 0;  // the cell's top-left corner in the atlas (rows run downward)
  int width = 0, height = 0;   // 0 width: nothing to draw (a space)
  int offsetX = 0;             // the cell's left edge relative to the pen
  int advance = 0;
};

// Glyph metrics that text layout measures with.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The glyph for a code point (a stand-in for ones the font lacks), or null.
  virtual const GlyphInfo* Glyph(char32_t c) = 0;
  // Distance between the tops of consecutive lines.
  virtual int LineHeight() const = 0;
  // Height of a glyph cell.
  virtual int CellHeight() const = 0;
};

// A glyph placed by layout: the cell's bottom-left corner in pixels from the rectangle's
// bottom-left corner.
struct PlacedGlyph {
  float x = 0, y = 0;
  const GlyphInfo* glyph = nullptr;
};

// The code points of UTF-8 text (malformed bytes read as U+FFFD).
std::u32string DecodeUtf8(std::string_view text);

// Lays text out in a rectangle of width x height pixels: explicit line breaks, words wrapped at
// the width (a word longer than a line is broken between letters), the block of lines and each
// line placed by the alignment. Lines that do not fit run over the rectangle's top and bottom.
void LayoutText(std::string_view text, float width, float height, platform::TextAnchor alignment,
                GlyphSource& glyphs, std::vector<PlacedGlyph>& out);

// One font face at one pixel size with its glyphs packed, as they are first asked for, into a
// single-channel coverage atlas.
class FontAtlas : public GlyphSource {
 public:
  ~FontAtlas() override;
  // Opens the font file at the pixel size; null with the reason on failure.
  static std::unique_ptr<FontAtlas> Open(const std::string& file, int pixelSize,
                                         platform::FontStyle style, std::string& error);

  const GlyphInfo* Glyph(char32_t c) override;
  int LineHeight() const override { return lineHeight_; }
  int CellHeight() const override { return cellHeight_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Coverage rows, top row first.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Changes whenever glyphs are added (the GL copy is stale when it differs).
  std::uint64_t Version() const { return version_; }

 private:
  struct Face;
  FontAtlas() = default;
  const GlyphInfo* Render(char32_t c);
  bool Place(int w, int h, int& x, int& y);

  std::unique_ptr<Face> face_;
  int lineHeight_ = 0;
  int cellHeight_ = 0;
  int width_ = 512;
  int height_ = 256;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  std::map<char32_t, GlyphInfo> glyphs_;
  std::set<char32_t> missing_;
};

// Every font atlas the UI needs, by font name, pixel size and style. Font files come from
// contentDir/fonts/<name>.ttf, falling back to DejaVu Sans in the content folder and then in the
// system folder.
class FontLibrary {
 public:
  FontLibrary(std::string contentDir, std::string systemFont);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The atlas, or null when no font file for the name opens (the reason goes to TakeErrors once
  // per font name).
  FontAtlas* Atlas(const std::string& fontName, int pixelSize, platform::FontStyle style);
  // Reasons for fonts that failed since the last call.
  std::vector<std::string> TakeErrors();
  // Atlases alive.
  std::size_t AtlasCount() const { return atlases_.size(); }
  // Ends a frame: while more than keep atlases are alive, the ones no text has asked for in the
  // last kGraceFrames frames go (texts that a tween scales through many sizes would otherwise
  // pile them up). Returns the atlases dropped; their pointers are dangling.
  std::vector<const FontAtlas*> EndFrame(std::size_t keep = kKeepAtlases);
  static constexpr std::size_t kKeepAtlases = 24;
  static constexpr std::uint64_t kGraceFrames = 30;

 private:
  struct Entry {
    std::unique_ptr<FontAtlas> atlas;
    std::uint64_t lastUsed = 0;
  };
  std::string contentDir_;
  std::string systemFont_;
  bool ttfReady_ = false;
  std::uint64_t frame_ = 0;
  std::map<std::tuple<std::string, int, int>, Entry> atlases_;
  std::set<std::string> failedFonts_;
  std::vector<std::string> errors_;
};

}  // namespace crewsdl
