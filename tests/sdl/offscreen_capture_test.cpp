// The offscreen capture through SDL's offscreen driver (no X server): a dialog scene rendered to a
// PNG has its dialog and its text where the UI model puts them, and the executable's headless
// --screenshot writes the frame of the shipped first scene.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// stb_image's functions come with the back end's library.
#include <stb/stb_image.h>

#include "common/run_exe.h"
#include "common/sdl_test_support.h"
#include "common/test_world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "sdl/desktop.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::Vector2;

// A decoded PNG, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

bool Load(const std::string& path, Picture& out) {
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
  if (!data) return false;
  out.rgba.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 4);
  stbi_image_free(data);
  return true;
}

class OffscreenRenderTest : public crewtest::TestWorld {
 protected:
  void SetUp() override {
    std::string why;
    if (!crewtest::OffscreenGlAvailable(why)) GTEST_SKIP() << "no offscreen GL context: " << why;
  }
  crewtest::ScratchFolder scratch;
};

TEST_F(OffscreenRenderTest, DialogAndItsTextAreWhereTheUiPutsThem) {
  engine.GetScreen().SetSize(1280, 720);
  platform::SceneObject& cameraObject = Make("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<platform::Camera>().backgroundColor = Color{0.05f, 0.05f, 0.2f, 1};
  platform::SceneObject& canvas = Make("Canvas");
  canvas.AddComponent<platform::Canvas>();
  // A white dialog left of the centre and a red label inside it.
  platform::SceneObject& dialog = Make("Dialog", &canvas);
  auto& dialogRect = dialog.AddComponent<platform::RectTransform>();
  dialogRect.SetSizeDelta({900, 420});
  dialogRect.SetAnchoredPosition({-300, 100});
  dialog.AddComponent<platform::Image>().color = Color::White();
  platform::SceneObject& label = Make("Label", &dialog);
  auto& labelRect = label.AddComponent<platform::RectTransform>();
  labelRect.SetSizeDelta({800, 200});
  auto& text = label.AddComponent<platform::Text>();
  text.text = "We care about your privacy";
  text.fontSize = 60;
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.color = Color{1, 0, 0, 1};
  Frames(2);

  crewsdl::OffscreenCapture capture;
  std::string error;
  ASSERT_TRUE(capture.Init(std::string(CREW_SOURCE_DIR) + "/content", 1280, 720, error)) << error;
  const std::string png = scratch / "dialog.png";
  ASSERT_TRUE(capture.Capture(engine, png, error)) << error;

  Picture pic;
  ASSERT_TRUE(Load(png, pic));
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  // The dialog's rectangle in picture rows (the picture's top row is the screen's top).
  const Rect r = dialogRect.ScreenRect();
  const int left = static_cast<int>(r.x), right = static_cast<int>(r.XMax());
  const int top = pic.height - static_cast<int>(r.YMax()),
            bottom = pic.height - static_cast<int>(r.y);
  auto inside = [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom; };

  long white = 0, red = 0, redOutside = 0, other = 0;
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const std::uint8_t* p = pic.At(x, y);
      const bool isRed = p[0] > 150 && p[1] < 90 && p[2] < 90;
      const bool isWhite = p[0] > 230 && p[1] > 230 && p[2] > 230;
      if (isRed) {
        ++red;
        if (!inside(x, y)) ++redOutside;
      } else if (isWhite) {
        if (inside(x, y)) ++white;
      } else {
        ++other;
      }
    }
  }
  const long dialogArea = static_cast<long>(right - left) * (bottom - top);
  EXPECT_GT(red, 2000) << "the label's glyphs are missing";
  EXPECT_EQ(redOutside, 0) << "text drawn outside the dialog";
  EXPECT_GT(white, dialogArea / 2) << "the dialog is not drawn where its rectangle is";
  EXPECT_GT(other, 1280L * 720 / 2) << "the background is missing";
  // The background outside the dialog keeps the camera's colour.
  const std::uint8_t* corner = pic.At(pic.width - 5, pic.height - 5);
  EXPECT_LT(corner[0], 40);
  EXPECT_GT(corner[2], 30);
}

using crewtest::RunExe;

TEST_F(OffscreenRenderTest, HeadlessScreenshotsOfTheShippedFirstScene) {
  const std::string atEnd = scratch / "end.png";
  const std::string step = scratch / "step.png";
  const std::string script = scratch / "script.json";
  { std::ofstream(script) << R"([{"frames": 3}, {"screenshot": ")" << step << R"("}])"; }
  ASSERT_EQ(RunExe({"--headless", "--data-dir", scratch / "data", "--script", script, "--frames",
                    "2", "--screenshot", atEnd}),
            0);
  for (const std::string& png : {atEnd, step}) {
    Picture pic;
    ASSERT_TRUE(Load(png, pic)) << png;
    EXPECT_EQ(pic.width, 1280);  // the headless screen, as the window by default
    EXPECT_EQ(pic.height, 720);
  }
  // A screenshot that cannot be written is refused before the run.
  EXPECT_EQ(RunExe({"--headless", "--data-dir", scratch / "data", "--frames", "1", "--screenshot",
                    scratch / "no/such/folder/x.png"}),
            2);
}

}  // namespace
