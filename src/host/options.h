// Command-line options of the cleanup-crew executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crew {

// What the executable was asked to do.
struct Options {
  enum class Mode { Play, Headless, Validate, Help, Version };
  Mode mode = Mode::Play;
  std::string dataDir;     // empty: the default data folder
  std::string contentDir;  // empty: the shipped content folder
  std::string scriptFile;  // headless: the script of steps
  std::optional<double> seconds;
  std::optional<long> frames;
  double dt = 1.0 / 60.0;     // headless fixed time step
  std::string dumpStateFile;  // headless: write the state dump here at the end
  std::string screenshotFile;
  std::string validateDir;  // validate: content folder to check
  bool fullscreen = false;
  int windowWidth = 1280;  // the window's size, and the screen of a headless run
  int windowHeight = 720;
  unsigned seed = 0;
  long killAt = 0;  // headless crash tests: the checkpoint to die at (see CrashHook); 0 never
};

// Parses argv; on a bad argument, a number out of bounds or options that do not go together
// (headless-only options without --headless, --fullscreen with --headless, anything but a
// folder with validate, an option given twice) returns nullopt and sets error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The --help text.
std::string HelpText();
// The content folder to use when none is given: $CREW_CONTENT_DIR, the folder next to the
// executable, or the source tree's.
std::string DefaultContentDir();

}  // namespace crew
