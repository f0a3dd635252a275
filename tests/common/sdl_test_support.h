// Helpers for the desktop back end's tests: SDL's event queue per test, an offscreen GL check,
// and scratch folders.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "sdl/video_context.h"

namespace crewtest {

// SDL's event subsystem for the length of a test, with an empty queue at both ends.
class SdlEventQueue {
 public:
  SdlEventQueue() {
    ok_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (ok_) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~SdlEventQueue() {
    if (!ok_) return;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  SdlEventQueue(const SdlEventQueue&) = delete;
  SdlEventQueue& operator=(const SdlEventQueue&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// True when SDL's offscreen driver gives a GL 3.3 core context here; why says what failed.
inline bool OffscreenGlAvailable(std::string& why) {
  crewsdl::VideoContext probe;
  crewsdl::VideoSettings settings;
  settings.kind = crewsdl::VideoKind::Offscreen;
  settings.width = 64;
  settings.height = 64;
  settings.vsync = false;
  return probe.Open(settings, why);
}

// A scratch folder named after the running test, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ =
        std::filesystem::temp_directory_path() / ("crew-sdl-" + std::to_string(::getpid()) + "-" +
                                                  info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace crewtest
