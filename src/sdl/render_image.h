// Pictures for the GL renderer: PNG (and other stb_image formats) decoding and the placeholder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crewsdl {

// RGBA pixels, bottom row first (as GL textures take them).
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Decodes a picture file; false with the reason on failure.
bool LoadImageFile(const std::string& path, RgbaImage& out, std::string& error);
// The picture shown for textures that fail to load: a magenta and black checker board.
RgbaImage PlaceholderImage();

}  // namespace crewsdl
