#include "host/options.h"

#include <cstdlib>
#include <filesystem>

namespace crew {

namespace {

bool ParseDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool ParseLong(const std::string& s, long& out) {
  try {
    std::size_t used = 0;
    out = std::stol(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  auto value = [&](std::size_t& i, const std::string& flag, std::string& out) {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
    } else if (a == "--version") {
      o.mode = Options::Mode::Version;
    } else if (a == "validate" && i == 0) {
      o.mode = Options::Mode::Validate;
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.validateDir = args[++i];
    } else if (a == "--headless") {
      o.mode = Options::Mode::Headless;
    } else if (a == "--data-dir") {
      if (!value(i, a, o.dataDir)) return std::nullopt;
    } else if (a == "--content") {
      if (!value(i, a, o.contentDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(i, a, o.scriptFile)) return std::nullopt;
    } else if (a == "--dump-state") {
      if (!value(i, a, o.dumpStateFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(i, a, o.screenshotFile)) return std::nullopt;
    } else if (a == "--seconds") {
      double d = 0;
      if (!value(i, a, v)) return std::nullopt;
      if (!ParseDouble(v, d) || d < 0) {
        error = "--seconds needs a number of seconds >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.seconds = d;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(i, a, v)) return std::nullopt;
      if (!ParseLong(v, n) || n < 0) {
        error = "--frames needs a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--dt") {
      double d = 0;
      if (!value(i, a, v)) return std::nullopt;
      if (!ParseDouble(v, d) || !(d > 0 && d <= 1.0)) {
        error = "--dt needs a time step in seconds between 0 and 1, not '" + v + "'";
        return std::nullopt;
      }
      o.dt = d;
    } else if (a == "--seed") {
      long n = 0;
      if (!value(i, a, v)) return std::nullopt;
      if (!ParseLong(v, n) || n < 0) {
        error = "--seed needs a whole number >= 0";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned>(n);
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--window") {
      if (!value(i, a, v)) return std::nullopt;
      const auto x = v.find('x');
      long w = 0, h = 0;
      if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
          !ParseLong(v.substr(x + 1), h) || w < 320 || h < 240 || w > 16384 || h > 16384) {
        error = "--window needs WIDTHxHEIGHT (at least 320x240), not '" + v + "'";
        return std::nullopt;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      error = "unknown argument '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  if (o.seconds && o.frames) {
    error = "give --seconds or --frames, not both";
    return std::nullopt;
  }
  return o;
}

std::string HelpText() {
  return R"(cleanup-crew - a first-person crime-scene cleaning game

Usage:
  cleanup-crew [--window WxH] [--fullscreen] [--data-dir DIR] [--screenshot FILE]
      Play in a window (default 1280x720). Mouse or touch to press and drag to look, W A S D or
      the arrow keys to walk, the wheel to zoom, the keys shown on the action buttons to use
      them. --screenshot writes a PNG of one of the first frames.
  cleanup-crew --headless [--data-dir DIR] [--script FILE] [--seconds T | --frames N]
               [--dt S] [--dump-state FILE] [--screenshot FILE] [--seed N]
      Run the game with no window at a fixed time step (default 1/60 s), driven by a script.
      --screenshot writes a PNG of the last frame (rendered offscreen, no display needed).
  cleanup-crew validate [DIR]
      Check the content folder (default: the shipped content) and list every error.
  cleanup-crew --help | --version

Common options:
  --data-dir DIR   where the save file, preferences and logs live (default
                   $XDG_DATA_HOME/cleanup-crew, else ~/.local/share/cleanup-crew)
  --content DIR    the content folder to play (default: the shipped content)

A script is a JSON list of steps:
  {"wait": s}  {"frames": n}  {"tap": "Canvas/Panel/Button"}  {"press": path}
  {"release": path}  {"hold": path, "seconds": s}  {"look_at": "object path"}
  {"walk": [x, y], "seconds": s}  {"key": "e", "seconds": s}  {"background": true}
  {"foreground": true}  {"dump": FILE}  {"screenshot": FILE}
After the script, the run goes on for --seconds or --frames if given.

Exit codes: 0 the run finished (or the game quit), 1 a step failed (missing or inactive object,
nothing to tap there), 2 bad arguments, script or content.
)";
}

std::string DefaultContentDir() {
  if (const char* env = std::getenv("CREW_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) {
    for (const auto& candidate :
         {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"}) {
      if (std::filesystem::exists(candidate / "build.json", ec)) return candidate.string();
    }
  }
  return std::string(CREW_SOURCE_DIR) + "/content";
}

}  // namespace crew
