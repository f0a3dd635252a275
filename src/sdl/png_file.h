// PNG files of rendered frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crewsdl {

class GlRenderer;

// Writes tightly packed RGBA rows (top row first) as a PNG, atomically. False with a reason.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
// Reads the renderer's last frame back and writes it as a PNG.
bool WriteFramePng(const GlRenderer& renderer, int width, int height, const std::string& path,
                   std::string& error);

}  // namespace crewsdl
