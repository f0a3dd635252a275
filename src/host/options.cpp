/*
 * Turns the command line into checked Options and holds the help text and the search for the
 * content folder. ParseOptions takes a leading validate command, then reads the remaining
 * arguments in one pass through ReadOption and ReadValue, which judge an option and its value
 * without regard to the others. What was read gathers in a Given, and Combine then picks the mode
 * and refuses options that do not go together. The two stages let options come in any order, since
 * a check such as the length of --seconds depends on a --dt that may follow it. A failure at
 * either stage sets error and yields no Options.
 */
#include "host/options.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/script.h"

namespace crew {

namespace {

// Whole text as a number; no leading spaces or '+', no trailing characters.
bool ParseDouble(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  // from_chars also accepts "inf" and "nan", so callers have to check the range themselves.
  const auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // from_chars stops at the first character that does not fit, so "1.5s" parses as 1.5 with ptr on
  // the "s" and is refused by ptr == end.
  return ec == std::errc() && ptr == end && !s.empty();
}

// Same rules as ParseDouble for a decimal whole number: "-5" parses, while "1e3", "0x10" and a
// number too large for a long are refused. The callers set the bounds.
bool ParseLong(const std::string& s, long& out) {
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && !s.empty();
}

// Formats to six significant digits without trailing zeros, for error messages: 0.0001 stays
// "0.0001" and 1 gives "1", where std::to_string would give "0.000100" and "1.000000".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Options that Combine refuses in Play mode. An option that also makes sense in a window, such as
// --screenshot or --seed, must stay out of this list.
bool IsHeadlessOnly(const std::string& flag) {
  return flag == "--script" || flag == "--seconds" || flag == "--frames" || flag == "--dt" ||
         flag == "--dump-state" || flag == "--kill-at";
}

// The options as given, before the checks that look at them together.
struct Given {
  Options o;
  // The switches are kept apart from o.mode because the mode depends on their combination, which
  // Combine settles once the arguments have been read.
  bool headless = false;
  bool validate = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> flags;  // every option given, in order
};

// Decides whether ReadOption consumes the following argument. A name added here also needs a
// branch in ReadValue, whose last branch treats whatever reaches it as a path.
bool TakesValue(const std::string& flag) {
  for (const char* f : {"--data-dir", "--content", "--script", "--dump-state", "--screenshot",
                        "--seconds", "--frames", "--dt", "--seed", "--window", "--kill-at"}) {
    if (flag == f) return true;
  }
  return false;
}

// Reads the value v of option a (one that TakesValue) into o; false with error set.
bool ReadValue(const std::string& a, const std::string& v, Options& o, std::string& error) {
  // Numbers are parsed into a local and stored only after their range check, so a refused value
  // leaves o as it was.
  if (a == "--seconds") {
    double d = 0;
    // The isfinite test turns away "inf" and "nan", which ParseDouble lets through. Zero is
    // allowed. The upper limit depends on the time step and is checked in Combine.
    if (!ParseDouble(v, d) || !std::isfinite(d) || d < 0) {
      error = "--seconds needs a number of seconds >= 0, not '" + v + "'";
      return false;
    }
    o.seconds = d;
  } else if (a == "--frames") {
    long n = 0;
    if (!ParseLong(v, n) || n < 0 || n > kMaxRunFrames) {
      error = "--frames needs a whole number from 0 to " + std::to_string(kMaxRunFrames) +
              ", not '" + v + "'";
      return false;
    }
    o.frames = n;
  } else if (a == "--dt") {
    double d = 0;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!ParseDouble(v, d) || !(d >= kMinTimeStep && d <= kMaxTimeStep)) {
      error = "--dt needs a time step in seconds from " + Number(kMinTimeStep) + " to " +
              Number(kMaxTimeStep) + ", not '" + v + "'";
      return false;
    }
    o.dt = d;
  } else if (a == "--seed") {
    long n = 0;
    // The range is checked while the value is still a long, so with a 64-bit long 4294967296 is
    // refused instead of wrapping to 0 in the cast below.
    if (!ParseLong(v, n) || n < 0 || n > static_cast<long>(UINT_MAX)) {
      error =
          "--seed needs a whole number from 0 to " + std::to_string(UINT_MAX) + ", not '" + v + "'";
      return false;
    }
    o.seed = static_cast<unsigned>(n);
  } else if (a == "--kill-at") {
    long n = 0;
    // Checkpoints are counted from 1, so 0 could not name one.
    if (!ParseLong(v, n) || n < 1) {
      error = "--kill-at needs a checkpoint number from 1, not '" + v + "'";
      return false;
    }
    o.killAt = n;
  } else if (a == "--window") {
    // Splits at the first "x": "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
    // "720x2", which ParseLong refuses, and a missing width or height fails there as an empty
    // text.
    const auto x = v.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
        w < 320 || h < 240 || w > 16384 || h > 16384) {
      error = "--window needs WIDTHxHEIGHT from 320x240 to 16384x16384, not '" + v + "'";
      return false;
    }
    // The bounds above keep both values well within an int, so the casts lose nothing.
    o.windowWidth = static_cast<int>(w);
    o.windowHeight = static_cast<int>(h);
  } else {
    // An empty path is refused here, which lets Combine read an empty contentDir as "--content was
    // not given".
    if (v.empty()) {
      error = a + " needs a non-empty value";
      return false;
    }
    // Picks the field the path goes to. The final case, --screenshot, is the fallback and is not
    // compared by name, so a new path option needs its own line above it or its value would land
    // in screenshotFile.
    std::string& out = a == "--data-dir"     ? o.dataDir
                       : a == "--content"    ? o.contentDir
                       : a == "--script"     ? o.scriptFile
                       : a == "--dump-state" ? o.dumpStateFile
                                             : o.screenshotFile;
    out = v;
  }
  return true;
}

// Reads one option (at args[i], with its value if it takes one); false with error set.
bool ReadOption(const std::vector<std::string>& args, std::size_t& i, Given& g,
                std::string& error) {
  const std::string& a = args[i];
  if (a == "--help" || a == "-h") {
    g.help = true;
  } else if (a == "--version") {
    g.version = true;
  } else if (a == "--headless") {
    g.headless = true;
  } else if (a == "--fullscreen") {
    g.o.fullscreen = true;
  } else if (TakesValue(a)) {
    // The next argument is taken as the value even when it starts with a dash, so "--seconds -5"
    // reaches ReadValue and gets its range message.
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    // Advancing i here moves the caller's index onto the value, and the loop in ParseOptions then
    // steps past it to the next option.
    return ReadValue(a, args[++i], g.o, error);
  } else if (a == "validate") {
    // ParseOptions has already consumed a validate in first place, so the word gets here only when
    // it comes later, as in "--headless validate".
    error = "'validate' is a command and comes first: cleanup-crew validate [DIR]";
    return false;
  } else {
    error = "unknown argument '" + a + "' (see --help)";
    return false;
  }
  return true;
}

// The mode, and the checks of options that do not go together; false with error set.
bool Combine(Given& g, std::string& error) {
  Options& o = g.o;
  // Help and version skip the checks below, and help wins when both are given. Errors found while
  // reading still count: "--help --bogus" fails in ReadOption before this runs.
  if (g.help || g.version) {
    o.mode = g.help ? Options::Mode::Help : Options::Mode::Version;
    return true;
  }
  // Comes before the mode is chosen to give this pair its own message; the loop below would refuse
  // --headless too, but with the general validate text.
  if (g.validate && g.headless) {
    error = "validate does not go with --headless: it only checks a content folder";
    return false;
  }
  o.mode = g.validate   ? Options::Mode::Validate
           : g.headless ? Options::Mode::Headless
                        : Options::Mode::Play;
  // Goes through the options in the order given, so the message names the first one that does not
  // fit the mode.
  for (const std::string& flag : g.flags) {
    if (o.mode == Options::Mode::Validate && flag != "--content") {
      error = "validate takes only a content folder (validate [DIR]), not " + flag;
      return false;
    }
    if (o.mode == Options::Mode::Headless && flag == "--fullscreen") {
      error = "--fullscreen does not go with --headless: a headless run has no window";
      return false;
    }
    if (o.mode == Options::Mode::Play && IsHeadlessOnly(flag)) {
      error = flag + " only goes with --headless";
      return false;
    }
  }
  // Either way of naming the folder works alone; with both there would be no telling which one to
  // check.
  if (o.mode == Options::Mode::Validate && !o.validateDir.empty() && !o.contentDir.empty()) {
    error = "give the folder to validate once: validate DIR, or validate --content DIR";
    return false;
  }
  if (o.seconds && o.frames) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  // FramesForSeconds gives a negative count for a length out of bounds. The test waits until here
  // because it needs the final time step: at --dt 0.01 a limit of 10000000 frames allows 100000 s,
  // so --seconds 200000 is refused.
  if (o.seconds && FramesForSeconds(*o.seconds, o.dt) < 0) {
    error = "--seconds may run at most " + std::to_string(kMaxRunFrames) + " frames: up to " +
            Number(static_cast<double>(kMaxRunFrames) * o.dt) + " s at a time step of " +
            Number(o.dt) + " s, not " + Number(*o.seconds);
    return false;
  }
  return true;
}

}  // namespace

// Returns nullopt with error set on the first problem found. No arguments at all is valid and
// means Play with the defaults.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Given g;
  std::size_t i = 0;
  if (!args.empty() && args[0] == "validate") {
    g.validate = true;
    i = 1;
    // An argument right after the command that does not start with "--" is the folder. Otherwise i
    // stays put and the loop below reads it as an option.
    if (i < args.size() && args[i].rfind("--", 0) != 0) g.o.validateDir = args[i++];
  }
  for (; i < args.size(); ++i) {
    // Bound before ReadOption moves i onto the value, so the name recorded below is the option's,
    // not its value's.
    const std::string& flag = args[i];
    // Repeats are refused rather than letting the last one win. Values are not in the list, so a
    // value that matches an earlier option's name does not count as a repeat.
    for (const std::string& seen : g.flags) {
      if (seen == flag) {
        error = flag + " is given twice";
        return std::nullopt;
      }
    }
    if (!ReadOption(args, i, g, error)) return std::nullopt;
    g.flags.push_back(flag);
  }
  if (!Combine(g, error)) return std::nullopt;
  return g.o;
}

// The limits and defaults in this text are typed in, not built from the constants the parser uses,
// so a change to kMaxRunFrames, kMinTimeStep, kMaxTimeStep or the window bounds has to be made
// here as well.
std::string HelpText() {
  return R"(cleanup-crew - a first-person crime-scene cleaning game

Usage:
  cleanup-crew [--window WxH] [--fullscreen] [--data-dir DIR] [--screenshot FILE] [--seed N]
      Play in a window (default 1280x720). Mouse or touch to press and drag to look, W A S D or
      the arrow keys to walk, the wheel to zoom, the keys shown on the action buttons to use
      them. --screenshot writes a PNG of one of the first frames.
  cleanup-crew --headless [--data-dir DIR] [--script FILE] [--seconds T | --frames N]
               [--dt S] [--window WxH] [--dump-state FILE] [--screenshot FILE] [--seed N]
               [--kill-at N]
      Run the game with no window at a fixed time step (default 1/60 s, from 0.0001 to 1) on a
      screen of --window's size (default 1280x720), driven by a script. --dump-state writes
      the state dump at the end, --screenshot a PNG of the last frame (rendered offscreen, no
      display needed). The data folder must be writable. A run has at most 10000000 frames.
      --kill-at is for crash tests: the process kills itself with SIGKILL at checkpoint N of
      the run (see below).
  cleanup-crew validate [DIR]
      Check the content folder (default: the shipped content) and list every error.
  cleanup-crew --help | --version

Common options:
  --data-dir DIR   where the save file, preferences and logs live (default
                   $XDG_DATA_HOME/cleanup-crew, else ~/.local/share/cleanup-crew)
  --content DIR    the content folder to play (default: the shipped content)

A script is a JSON list of steps, one action each:
  {"wait": s}  {"frames": n}  {"tap": "Canvas/Panel/Button"}  {"press": path}
  {"release": path}  {"hold": path, "seconds": s}  {"look_at": "object path"}
  {"walk": [x, y], "seconds": s}  {"key": "e", "seconds": s}  {"background": true}
  {"foreground": true}  {"dump": FILE}  {"screenshot": FILE}  {"kill": true}
  {"tap_at": [x, y]}  {"drag": [x0, y0, x1, y1], "seconds": s}  {"scroll": n}
  {"pinch": [x, y, d0, d1], "seconds": s}
  {"ad": "close"}  {"ad": "consent"}  {"ad": "decline"}  {"ad": "wait"}
  {"walk_to": path, "within": m, "seconds": s}  walks until path is in clear view within m
The script starts once the game's first frame has run, and is checked whole before that. Keys
are named as on the keyboard (a-z, 0-9, space, return, escape, tab, left shift, up, f1, ...);
W A S D and the arrow keys walk, as in the window. After the script, the run goes on for
--seconds or --frames if given.

Pointer steps at screen points take pixels from the screen's top-left corner (as the state
dump's screen size and screen_objects give them); every point must lie on the screen. tap_at
presses and releases the mouse at a point (two frames); drag presses at the first point, moves
to the second in even steps over the seconds (one step a frame, at least one) and releases
there; scroll turns the wheel n steps in one frame (positive away from the player: zooms in);
pinch puts two fingers on a level line through the centre (x, y), d0 pixels apart, moves them
to d1 apart over the seconds and lifts them.

Ads: the local ad services show their full-screen ads and the consent form as an overlay that
covers the game; while one is up, tap, press, release, hold and the pointer steps at screen points fail. {"ad": "close"} presses
the ad's close control (a rewarded video closed before its countdown ends grants nothing),
{"ad": "consent"} and {"ad": "decline"} answer the consent form, and {"ad": "wait"} runs frames
until a rewarded video's countdown has ended (at most 60 s). Each fails when no fitting overlay
is up. The "ads" settings (content/settings.json, or the data folder's settings.json over it)
set the fill rate, the latency, the formats that always fail and the rewarded video's length.

The state dump is JSON: scene, frame, time, screen size, game record, the player (its object,
position, yaw and pitch in degrees; null in a scene without one), every preferences key, the
active UI objects with their texts, the ads ("overlay": its kind, service, title and seconds
left, or null; "banners": each one's id, service, format and position; "requests", once there
was one: the loads each local ad service was asked for, by "service/format"), the log lines,
and the checkpoints passed so far. In a scene seen through an orthographic camera (the evidence
hunt) it also has "camera" (its orthographic size and position) and "screen_objects": each active
object with a collider that the camera shows, with its path and the part on the screen as
centre x, y and width, height in pixels from the top-left corner. What a scene offers beyond
that (the hunt's items, listed and found) is under "extra".

Crash tests: {"kill": true} and --kill-at stop the game as the system kills it (SIGKILL: nothing
is flushed, closed or saved on the way out), to check what a restart on the same data folder
finds. A checkpoint is a log line or a preferences write just before it commits, counted from 1
since the start of the run; every save logs its path before it writes, so a kill can land
between any two writes of the save file and the preferences, also within one frame. The killed
process prints "[crash] killed by SIGKILL at ..." on stderr.

Exit codes: 0 the run finished (or the game quit), 1 a step failed (missing or inactive object,
nothing to tap there, an overlay in the way or none to answer, a dump or screenshot that cannot
be written), 2 bad arguments, script, content or data folder.
)";
}

// Tries the environment variable, then the folders around the executable, then the source tree.
// The first and last are returned without checking that they exist, so the caller can get a path
// with nothing there.
std::string DefaultContentDir() {
  // A variable set to an empty text counts as unset.
  if (const char* env = std::getenv("CREW_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  // Resolves the link to the running program, so the search does not depend on the working
  // directory. With the error_code form a failure does not throw and falls through to the source
  // tree.
  const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (!ec) {
    // For a program at /opt/crew/bin/app this tries /opt/crew/bin/content, then /opt/crew/content.
    for (const auto& candidate :
         {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"}) {
      // A folder counts only if it holds build.json, so an unrelated directory named content is
      // passed over.
      if (std::filesystem::exists(candidate / "build.json", ec)) return candidate.string();
    }
  }
  return std::string(CREW_SOURCE_DIR) + "/content";
}

}  // namespace crew
