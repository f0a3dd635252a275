/*
 * Turns UTF-8 text into placed glyph cells and keeps the font atlases those cells are cut from.
 * FontLibrary finds or opens an atlas for a name, size and style; LayoutText then decodes the
 * text, wraps it paragraph by paragraph and asks the atlas for each glyph. A glyph is rendered
 * into the atlas on its first request, so layout itself can change the atlas's pixels, height and
 * version, and a GL copy has to be refreshed after layout and before drawing. Placed glyphs point
 * into the atlas's map and last only as long as the atlas, which EndFrame may drop.
 */
#include "sdl/render_text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace crewsdl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Limit for the doubling of both atlas sides; a glyph that would need more height is treated as
// missing.
constexpr int kMaxAtlasSide = 4096;

float Advance(GlyphSource& glyphs, char32_t c) {
  const GlyphInfo* g = glyphs.Glyph(c);
  return g ? static_cast<float>(g->advance) : 0.0f;
}

float Measure(GlyphSource& glyphs, const std::u32string& s) {
  float w = 0;
  for (char32_t c : s) w += Advance(glyphs, c);
  return w;
}

// Greedy word wrap of one paragraph (no line breaks in it) into lines.
void WrapParagraph(const std::u32string& para, float width, bool wrap, GlyphSource& glyphs,
                   std::vector<std::u32string>& lines) {
  std::u32string line;
  float lineWidth = 0;
  std::size_t pos = 0;
  // Trailing spaces go before the line is stored, so they do not shift centred or right-aligned
  // lines.
  const auto flush = [&] {
    while (!line.empty() && line.back() == U' ') line.pop_back();
    lines.push_back(line);
    line.clear();
    lineWidth = 0;
  };
  while (pos < para.size()) {
    std::size_t spacesEnd = pos;
    while (spacesEnd < para.size() && para[spacesEnd] == U' ') ++spacesEnd;
    std::size_t wordEnd = spacesEnd;
    while (wordEnd < para.size() && para[wordEnd] != U' ') ++wordEnd;
    const std::u32string spaces = para.substr(pos, spacesEnd - pos);
    std::u32string word = para.substr(spacesEnd, wordEnd - spacesEnd);
    pos = wordEnd;
    const float spacesWidth = Measure(glyphs, spaces);
    float wordWidth = Measure(glyphs, word);
    // Spaces belong to the word after them and vanish when that word wraps. With 10-pixel letters
    // and width 50, "aaa bbb" needs 30 + 10 + 30 = 70, so "aaa" is flushed and "bbb" opens the
    // next line without its space. Spaces that open a paragraph are kept.
    if (!wrap || line.empty() || lineWidth + spacesWidth + wordWidth <= width) {
      line += spaces;
      lineWidth += spacesWidth;
    } else {
      flush();
    }
    if (wrap && wordWidth > width - lineWidth && !word.empty()) {
      // Too long for any line: break it between letters, at least one letter per line.
      for (char32_t c : word) {
        const float a = Advance(glyphs, c);
        // The check for an empty line lets a letter wider than the whole width still be placed,
        // instead of flushing empty lines.
        if (lineWidth + a > width && !line.empty()) flush();
        line += c;
        lineWidth += a;
      }
      continue;
    }
    line += word;
    lineWidth += wordWidth;
  }
  // Runs for an empty paragraph too, so a blank line in the text takes up a line and LayoutText
  // has at least one line to count.
  flush();
}

}  // namespace

// The lead byte gives the number of continuation bytes, each of which adds six bits. E2 82 AC
// starts with 0x2, becomes 0x82 and then 0x20AC, the euro sign.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {  // cut off at the end
      out.push_back(kReplacement);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
      // possible start of its own.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Appends to out without clearing it. Code points for which the source returns null are skipped
// and do not move the pen.
void LayoutText(std::string_view text, float width, float height, platform::TextAnchor alignment,
                GlyphSource& glyphs, std::vector<PlacedGlyph>& out) {
  const std::u32string all = DecodeUtf8(text);
  std::vector<std::u32string> lines;
  // A width below one pixel turns wrapping off; lines are then aligned around the rectangle's left
  // edge.
  const bool wrap = width >= 1.0f;
  std::u32string para;
  for (char32_t c : all) {
    if (c == U'\n') {
      WrapParagraph(para, width, wrap, glyphs, lines);
      para.clear();
    } else if (c == U'\r') {
      continue;
    } else {
      para += c == U'\t' ? U' ' : c;
    }
  }
  WrapParagraph(para, width, wrap, glyphs, lines);

  const float lineHeight = static_cast<float>(glyphs.LineHeight());
  const float cell = static_cast<float>(glyphs.CellHeight());
  const float block = static_cast<float>(lines.size() - 1) * lineHeight + cell;
  // y runs upward. For height 100, two lines, line height 20 and cell 18, the block is 38; a
  // fraction of 0.5 puts top at 100 - 62 * 0.5 = 69, and the cells' bottoms at 51 and 31. A block
  // taller than the rectangle makes the difference negative and spills over.
  const float top = height - (height - block) * platform::AnchorFractionFromTop(alignment);
  const float fx = platform::AnchorFractionX(alignment);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float y = std::round(top - static_cast<float>(i) * lineHeight - cell);
    float pen = std::round((width - Measure(glyphs, lines[i])) * fx);
    for (char32_t c : lines[i]) {
      const GlyphInfo* g = glyphs.Glyph(c);
      if (!g) continue;
      if (g->width > 0) out.push_back({pen + static_cast<float>(g->offsetX), y, g});
      pen += static_cast<float>(g->advance);
    }
  }
}

// --- FontAtlas ---------------------------------------------------------------------------------

struct FontAtlas::Face {
  // Owns the font handle, which must be closed while SDL_ttf is still initialised.
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

// Defined here because destroying face_ needs the complete Face type, which the header only
// declares.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Open(const std::string& file, int pixelSize,
                                           platform::FontStyle style, std::string& error) {
  TTF_Font* font = TTF_OpenFont(file.c_str(), std::clamp(pixelSize, 1, 512));
  if (!font) {
    error = TTF_GetError();
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->face_ = std::make_unique<Face>();
  atlas->face_->font = font;
  int ttfStyle = TTF_STYLE_NORMAL;
  if (style == platform::FontStyle::Bold || style == platform::FontStyle::BoldAndItalic) {
    ttfStyle |= TTF_STYLE_BOLD;
  }
  if (style == platform::FontStyle::Italic || style == platform::FontStyle::BoldAndItalic) {
    ttfStyle |= TTF_STYLE_ITALIC;
  }
  TTF_SetFontStyle(font, ttfStyle);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  atlas->cellHeight_ = TTF_FontHeight(font);
  // The line distance is at least the cell height, so cells of neighbouring lines do not overlap.
  atlas->lineHeight_ = std::max(TTF_FontLineSkip(font), atlas->cellHeight_);
  // Wide enough for a row of a dozen big glyphs.
  while (atlas->width_ < atlas->cellHeight_ * 12 && atlas->width_ < kMaxAtlasSide) {
    atlas->width_ *= 2;
  }
  // The height is only a start, as Place can double it later. The width stays fixed from here on,
  // because pixel offsets are computed from it.
  while (atlas->height_ < atlas->cellHeight_ * 4 && atlas->height_ < kMaxAtlasSide) {
    atlas->height_ *= 2;
  }
  atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_) * atlas->height_, 0);
  return atlas;
}

// Looks in the map, then renders, then falls back. A failed code point is remembered in missing_,
// so it is rendered at most once, and the second call turns to U+FFFD if the font has it, else to
// '?'. These two return null when missing themselves, which ends the recursion. Map nodes do not
// move, so returned pointers survive later insertions.
const GlyphInfo* FontAtlas::Glyph(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return &it->second;
  if (missing_.count(c)) {
    if (c == kReplacement || c == U'?') return nullptr;
    return Glyph(TTF_GlyphIsProvided32(face_->font, kReplacement) ? kReplacement : U'?');
  }
  if (const GlyphInfo* g = Render(c)) return g;
  missing_.insert(c);
  return Glyph(c);
}

// Packs cells left to right on shelves as tall as their tallest cell, with one empty pixel between
// cells and at the borders. In a 512-pixel atlas a cell 20 wide still fits at x 491, but at 492 it
// opens a new shelf. x and y are set only on success.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 > width_) return false;
  if (shelfX_ + w + 1 > width_) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h + 1 > height_) {
    if (height_ * 2 > kMaxAtlasSide) return false;
    height_ *= 2;  // rows are stored top first, so growing keeps every glyph where it was
    pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphInfo* FontAtlas::Render(char32_t c) {
  TTF_Font* font = face_->font;
  if (c > 0x10FFFF || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return nullptr;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) {
    return nullptr;
  }
  GlyphInfo info;
  info.advance = advance;
  // A glyph reaching left of the pen, say minx -2, gets its cell moved by -2; a positive minx
  // leaves the cell at the pen.
  info.offsetX = std::min(0, minx);
  if (maxx <= minx || maxy <= miny) {  // nothing to draw (a space)
    // Stored with zero width, so layout advances the pen but emits nothing. The pixels are
    // unchanged, so the version is too.
    return &(glyphs_[c] = info);
  }
  SDL_Surface* surface =
      TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), {255, 255, 255, 255});
  if (!surface) return nullptr;
  // In ARGB8888 the top byte is alpha, which holds the coverage of the white glyph; the shift by
  // 24 below relies on this format.
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  const GlyphInfo* result = nullptr;
  int x = 0, y = 0;
  if (argb && Place(argb->w, argb->h, x, y)) {
    info.atlasX = x;
    info.atlasY = y;
    info.width = argb->w;
    info.height = argb->h;
    for (int row = 0; row < argb->h; ++row) {
      const auto* src = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(row) * argb->pitch);
      std::uint8_t* dst = &pixels_[static_cast<std::size_t>(y + row) * width_ + x];
      for (int col = 0; col < argb->w; ++col) dst[col] = static_cast<std::uint8_t>(src[col] >> 24);
    }
    ++version_;
    result = &(glyphs_[c] = info);
  }
  // Without a conversion both names refer to one surface, which must be freed only once.
  if (argb && argb != surface) SDL_FreeSurface(argb);
  SDL_FreeSurface(surface);
  return result;
}

// --- FontLibrary -------------------------------------------------------------------------------

FontLibrary::FontLibrary(std::string contentDir, std::string systemFont)
    : contentDir_(std::move(contentDir)), systemFont_(std::move(systemFont)) {
  ttfReady_ = TTF_Init() == 0;
}

FontLibrary::~FontLibrary() {
  // The atlases close their fonts here, which has to happen before TTF_Quit.
  atlases_.clear();
  if (ttfReady_) TTF_Quit();
}

FontAtlas* FontLibrary::Atlas(const std::string& fontName, int pixelSize,
                              platform::FontStyle style) {
  const std::string name = fontName.empty() ? std::string("DejaVuSans") : fontName;
  auto key = std::make_tuple(name, pixelSize, static_cast<int>(style));
  auto it = atlases_.find(key);
  if (it != atlases_.end()) {
    it->second.lastUsed = frame_;
    return it->second.atlas.get();
  }
  // Failure is remembered by name alone: after one, no new size or style of that name is tried,
  // though atlases already open are still found above.
  if (failedFonts_.count(name)) return nullptr;

  std::string reason = ttfReady_ ? std::string() : std::string("SDL_ttf: ") + TTF_GetError();
  if (ttfReady_) {
    const std::filesystem::path fonts = std::filesystem::path(contentDir_) / "fonts";
    std::vector<std::string> candidates{(fonts / (name + ".ttf")).string(),
                                        (fonts / "DejaVuSans.ttf").string(), systemFont_};
    std::string tried;
    for (const std::string& file : candidates) {
      std::error_code ec;
      if (file.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
      std::string error;
      if (auto atlas = FontAtlas::Open(file, pixelSize, style, error)) {
        // Stored under the requested name even when a fallback file was opened, so the next
        // request finds it at once.
        Entry& e = atlases_[key];
        e.atlas = std::move(atlas);
        e.lastUsed = frame_;
        return e.atlas.get();
      }
      tried += (tried.empty() ? "" : "; ") + file + ": " + error;
    }
    reason = tried.empty() ? "no font file in " + fonts.string() + " nor " + systemFont_ : tried;
  }
  failedFonts_.insert(name);
  errors_.push_back("Font '" + name + "' could not be opened (" + reason +
                    "); texts show placeholder boxes");
  return nullptr;
}

std::vector<const FontAtlas*> FontLibrary::EndFrame(std::size_t keep) {
  std::vector<const FontAtlas*> dropped;
  if (atlases_.size() > keep) {
    for (auto it = atlases_.begin(); it != atlases_.end() && atlases_.size() > keep;) {
      // An atlas last used in frame 10 survives the end of frame 40 (30 frames) and can go at the
      // end of frame 41. Atlases are visited in key order, not by age, until only keep are left.
      if (frame_ - it->second.lastUsed > kGraceFrames) {
        // The pointer is noted before erase destroys the atlas, so callers can use it only as a
        // key to drop their own data.
        dropped.push_back(it->second.atlas.get());
        it = atlases_.erase(it);
      } else {
        ++it;
      }
    }
  }
  ++frame_;
  return dropped;
}

std::vector<std::string> FontLibrary::TakeErrors() {
  std::vector<std::string> out;
  out.swap(errors_);
  return out;
}

}  // namespace crewsdl
