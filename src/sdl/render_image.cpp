#include "sdl/render_image.h"

#include <cstring>

// stb_image lives in this file only, with internal linkage.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO_WARNINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace crewsdl {

bool LoadImageFile(const std::string& path, RgbaImage& out, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder deliver RGBA whatever channels the file has, so the sizes below
  // can count on four bytes per pixel.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = why ? why : "unknown error";
    if (error == "can't fopen") error = "file not found or unreadable";
    return false;
  }
  // Reached only after a successful decode; on failure out keeps its old content.
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // The decoder gives the top row first, so rows are flipped: with a height of 3, row 0 lands in
    // row 2.
    std::memcpy(&out.pixels[static_cast<std::size_t>(h - 1 - y) * row],
                data + static_cast<std::size_t>(y) * row, row);
  }
  stbi_image_free(data);
  return true;
}

RgbaImage PlaceholderImage() {
  RgbaImage img;
  img.width = img.height = 8;
  img.pixels.resize(8 * 8 * 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Squares are two pixels wide: x = 0 and 1 in row 0 are magenta, x = 2 and 3 black.
      const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
      std::uint8_t* p = &img.pixels[static_cast<std::size_t>(y * 8 + x) * 4];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  return img;
}

}  // namespace crewsdl
