// The pictures and sounds the build declares are the files tools/ made: each texture has the
// size the build file gives it (sprites are sized from it), each clip the length the build file
// gives it, and the files stay small.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/files.h"
#include "platform/io/json.h"

namespace {

const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";

std::vector<unsigned char> Head(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes(n, 0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::uint32_t Big32(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint32_t Little32(const std::vector<unsigned char>& b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t Little16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

platform::Json Assets() {
  auto text = platform::ReadAllText(kContent + "/build.json");
  EXPECT_TRUE(text.has_value());
  auto doc = platform::ParseJson(text.value_or("{}"));
  EXPECT_TRUE(doc.has_value());
  return doc ? (*doc)["assets"] : platform::Json::object();
}

TEST(ShippedAssets, TexturesHaveTheDeclaredSizeAndStaySmall) {
  const platform::Json textures = Assets()["textures"];
  ASSERT_GT(textures.size(), 40u);
  for (auto it = textures.begin(); it != textures.end(); ++it) {
    SCOPED_TRACE(it.key());
    const std::string path = kContent + "/" + it.value()["path"].get<std::string>();
    const auto head = Head(path, 24);
    ASSERT_EQ(head.size(), 24u) << path;
    ASSERT_TRUE(head[1] == 'P' && head[2] == 'N' && head[3] == 'G') << path << " is not a PNG";
    const int width = static_cast<int>(Big32(head, 16));
    const int height = static_cast<int>(Big32(head, 20));
    EXPECT_EQ(width, it.value()["width"].get<int>());
    EXPECT_EQ(height, it.value()["height"].get<int>());
    if (it.key().rfind("hunt_room_", 0) == 0) {
      // The evidence hunt's rooms fill the screen: 1920x1080, and small enough to load quickly.
      EXPECT_EQ(width, 1920);
      EXPECT_EQ(height, 1080);
      std::ifstream file(path, std::ios::binary | std::ios::ate);
      EXPECT_LE(static_cast<long long>(file.tellg()), 1'500'000LL);
      continue;
    }
    // The hunt's items and fan are drawn at their size in the room, so a small item has a small
    // picture and the fan a larger one.
    const bool hunt = it.key().rfind("hunt_", 0) == 0;
    const int least = hunt ? 16 : 64;
    const int most = hunt ? 320 : 256;
    EXPECT_GE(width, least);
    EXPECT_LE(width, most);
    EXPECT_GE(height, least);
    EXPECT_LE(height, most);
  }
}

TEST(ShippedAssets, ClipsHaveTheDeclaredLengthAndAreShortMonoWaves) {
  const platform::Json clips = Assets()["clips"];
  ASSERT_GE(clips.size(), 23u);  // the sound manager's named clips and two music tracks
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    SCOPED_TRACE(it.key());
    const std::string path = kContent + "/" + it.value()["path"].get<std::string>();
    const auto head = Head(path, 44);
    ASSERT_EQ(head.size(), 44u) << path;
    ASSERT_EQ(std::string(head.begin(), head.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(head.begin() + 8, head.begin() + 12), "WAVE");
    ASSERT_EQ(std::string(head.begin() + 36, head.begin() + 40), "data");
    const int channels = Little16(head, 22);
    const std::uint32_t rate = Little32(head, 24);
    const int bits = Little16(head, 34);
    const std::uint32_t bytes = Little32(head, 40);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);
    EXPECT_LE(rate, 22050u);
    const double seconds = static_cast<double>(bytes) / (rate * 2.0);
    EXPECT_NEAR(seconds, it.value()["length"].get<double>(), 0.002);
    EXPECT_LE(seconds, 20.0);
  }
}

}  // namespace
