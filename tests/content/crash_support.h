// Crash tests with the shipped content: the game run as a child process that may die of SIGKILL,
// scripts with their "@OUT@" folder filled in, data folders copied between runs, and readers of
// the state dumps.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/quiet_ads.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

extern char** environ;

namespace crashtest {

using platform::Json;

inline const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";
inline const std::string kScripts = std::string(CREW_SOURCE_DIR) + "/tests/content";

// How a run of the game ended.
struct Outcome {
  bool started = false;
  bool exited = false;  // exited, with code
  int code = 0;
  int signal = 0;  // or died of this signal

  bool Killed() const { return started && !exited && signal == SIGKILL; }
  bool Ok() const { return started && exited && code == 0; }
  std::string Text() const {
    if (!started) return "did not start";
    if (exited) return "exited with " + std::to_string(code);
    return "died of signal " + std::to_string(signal);
  }
};

// Runs the game's executable headless on dataDir with the script and any extra options; stderr
// goes to stderrFile.
inline Outcome RunGame(const std::string& dataDir, const std::string& script,
                       const std::string& stderrFile, const std::vector<std::string>& extra = {}) {
  crewtest::QuietAds(dataDir);  // these runs play the game, not its ads
  std::vector<std::string> args = {CREW_EXE,    "--headless", "--data-dir", dataDir,
                                   "--content", kContent,     "--script",   script};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  Outcome outcome;
  if (rc != 0) return outcome;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return outcome;
  outcome.started = true;
  outcome.exited = WIFEXITED(status);
  if (outcome.exited) outcome.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

inline std::string ReadText(const std::string& path) {
  return platform::ReadAllText(path).value_or("");
}

inline Json ReadJson(const std::string& text, const std::string& what) {
  auto doc = platform::ParseJson(text);
  EXPECT_TRUE(doc.has_value()) << what;
  return doc.value_or(Json());
}

inline Json Load(const std::string& path) {
  return ReadJson(ReadText(path), path);
}

// A script's text as JSON with every "@OUT@" replaced by out.
inline Json FillScript(const std::string& text, const std::string& out) {
  return ReadJson(std::regex_replace(text, std::regex("@OUT@"), out), text);
}

// A script file as JSON with every "@OUT@" replaced by out.
inline Json LoadScript(const std::string& path, const std::string& out) {
  const std::string text = ReadText(path);
  EXPECT_FALSE(text.empty()) << path;
  return FillScript(text, out);
}

// Writes a script; returns its path.
inline std::string WriteScript(const std::string& path, const Json& steps) {
  EXPECT_TRUE(platform::WriteFileAtomic(path, steps.dump(1)).ok) << path;
  return path;
}

// Replaces to with a copy of the folder from.
inline void CopyFolder(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::copy(from, to, fs::copy_options::recursive, ec);
  ASSERT_FALSE(ec) << "copy " << from << " to " << to << ": " << ec.message();
}

// The value of a preferences key in a dump (null when the key is absent).
inline Json Pref(const Json& dump, const std::string& key) {
  for (const auto& e : dump["prefs"]) {
    if (e["key"] == key) return e["value"];
  }
  return Json();
}

// True when the UI object at path is shown (active) in a dump.
inline bool Shown(const Json& dump, const std::string& path) {
  for (const auto& e : dump["ui"]) {
    if (e["path"] == path) return true;
  }
  return false;
}

// The texts of the shown UI objects at path, in drawing order (task rows share one path).
inline std::vector<std::string> Texts(const Json& dump, const std::string& path) {
  std::vector<std::string> out;
  for (const auto& e : dump["ui"]) {
    if (e["path"] == path && e.contains("text")) out.push_back(e["text"].get<std::string>());
  }
  return out;
}

// The text of the first shown UI object at path, "" when there is none.
inline std::string Text(const Json& dump, const std::string& path) {
  const auto all = Texts(dump, path);
  return all.empty() ? "" : all.front();
}

// True when the dump's log holds the line.
inline bool Logged(const Json& dump, const std::string& line) {
  for (const auto& l : dump["log"]) {
    if (l == line) return true;
  }
  return false;
}

// The number of a figure text ("+$150", "+3"); -1 when it has none.
inline int Figure(const std::string& text) {
  const auto at = text.find_first_of("0123456789");
  return at == std::string::npos ? -1 : std::stoi(text.substr(at));
}

// Seconds of a timer text "mm:ss"; -1 when it is not one.
inline int SecondsOf(const std::string& text) {
  std::smatch m;
  static const std::regex clock("(\\d\\d):(\\d\\d)");
  if (!std::regex_match(text, m, clock)) return -1;
  return std::stoi(m[1]) * 60 + std::stoi(m[2]);
}

// The texts of the active UI objects under a path, in dump order.
inline std::vector<std::string> UiTexts(const Json& dump, const std::string& under) {
  std::vector<std::string> texts;
  for (const auto& e : dump["ui"]) {
    const std::string path = e["path"].get<std::string>();
    if (path.rfind(under, 0) == 0 && e.contains("text")) {
      texts.push_back(path.substr(under.size()) + " = " + e["text"].get<std::string>());
    }
  }
  return texts;
}

// The last lines of a text file, for failure messages.
inline std::string Tail(const std::string& path, std::size_t count = 12) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : ReadText(path)) {
    if (c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  std::string tail;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    tail += lines[i] + "\n";
  return tail;
}

// The steps of the shipped early-game playthrough's first run before the first step equal to
// stop (all of them when stop is null), without its dumps and screenshots.
inline Json PlaythroughSteps(const std::string& out, const Json& stop = Json()) {
  const Json all = LoadScript(kScripts + "/playthrough_first_run.json", out);
  Json steps = Json::array();
  for (const Json& step : all) {
    if (!stop.is_null() && step == stop) return steps;
    if (step.contains("dump") || step.contains("screenshot")) continue;
    steps.push_back(step);
  }
  EXPECT_TRUE(stop.is_null()) << "the playthrough has no step " << stop.dump();
  return steps;
}

}  // namespace crashtest
