/*
 * Encodes RGBA pixels as a PNG in memory and hands the bytes to the atomic file writer, with
 * WriteFramePng first fetching them from the renderer.
 */
#include "sdl/png_file.h"

#include <string_view>

#include "platform/io/files.h"
#include "sdl/gl_renderer.h"

// stb is C code written for looser warnings than ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace crewsdl {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // The buffer must match exactly: 2 by 2 pixels need 16 bytes. The sides are widened before
  // multiplying so that the product doesn't overflow an int, and the encoder can't read past the
  // end.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "no picture to write to '" + path + "'";
    return false;
  }
  int size = 0;
  // The second argument is the length of a row in bytes, four per pixel without padding.
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
  if (!png) {
    error = "cannot encode the PNG for '" + path + "'";
    return false;
  }
  const auto result = platform::WriteFileAtomic(
      path, std::string_view(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size)));
  // Freed before the result is checked, so a failed write releases the buffer too.
  STBIW_FREE(png);
  if (!result.ok) {
    error = "cannot write the screenshot '" + path + "': " + result.error;
    return false;
  }
  return true;
}

bool WriteFramePng(const GlRenderer& renderer, int width, int height, const std::string& path,
                   std::string& error) {
  std::vector<std::uint8_t> rgba;
  if (!renderer.ReadPixels(width, height, rgba)) {
    error = "cannot read the frame back for '" + path + "'";
    return false;
  }
  return WritePng(path, width, height, rgba, error);
}

}  // namespace crewsdl
