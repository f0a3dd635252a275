// The crash hook of headless runs: a "kill" step, and --kill-at N at the Nth checkpoint (a log
// line or a preferences write just before it commits), each stopping the process with SIGKILL so
// that the data folder keeps exactly the writes made before.
#include "host/crash_hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "content/crash_support.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"

namespace {

using namespace crashtest;

// The consent dialog accepted and the first gameplay frames run: a short start of the game
// with a few preferences writes and the first save.
constexpr const char* kStart = R"([
  {"frames": 2}, {"tap": "Canvas/Dialog/Panel/AcceptButton"}, {"wait": 3.0}, {"dump": "@OUT@"}
])";

// The keys the killed game's preferences hold (opened as the next start would).
std::vector<std::string> StoredKeys(const std::string& data) {
  platform::Log log;
  log.SetEcho(false);
  auto prefs = platform::Prefs::Open(data + "/prefs.sqlite3", log);
  return prefs->Keys();
}

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(CrashHook, AKillStepStopsTheRunThereWithSigkill) {
  crewtest::TempFolder tmp;
  const std::string script =
      WriteScript(tmp / "kill.json", FillScript(R"([{"frames": 2}, {"dump": "@OUT@/before.json"},
                                        {"kill": true}, {"dump": "@OUT@/after.json"}])",
                                                tmp.Path()));
  const Outcome run = RunGame(tmp / "data", script, tmp / "stderr.txt");
  EXPECT_TRUE(run.Killed()) << run.Text();
  EXPECT_EQ(Tail(tmp / "stderr.txt", 1), "[crash] killed by SIGKILL at script step 3\n");
  EXPECT_TRUE(platform::FileExists(tmp / "before.json"));
  EXPECT_FALSE(platform::FileExists(tmp / "after.json"));
}

// Killed at each checkpoint of the start in turn: the run dies there, the preferences hold only
// what was committed before (a write killed at its commit is lost, and nothing comes back that a
// later kill did not have), and a kill on the log line of a save comes before that save's file.
TEST(CrashHook, EachCheckpointKillsBeforeItsWrite) {
  crewtest::TempFolder tmp;
  const std::string dumpFile = tmp / "whole.json";
  const std::string script = WriteScript(tmp / "start.json", FillScript(kStart, dumpFile));
  ASSERT_TRUE(RunGame(tmp / "whole", script, tmp / "whole.txt").Ok()) << Tail(tmp / "whole.txt");
  const long checkpoints = Load(dumpFile).value("checkpoints", 0L);
  ASSERT_GT(checkpoints, 5);

  struct Kill {
    std::string line;
    std::vector<std::string> keys;
    bool saved = false;
  };
  std::vector<Kill> kills;
  for (long n = 1; n <= checkpoints; ++n) {
    const std::string data = tmp / ("kill" + std::to_string(n));
    const Outcome run = RunGame(data, script, data + ".txt", {"--kill-at", std::to_string(n)});
    ASSERT_TRUE(run.Killed()) << n << ": " << run.Text();
    Kill kill{Tail(data + ".txt", 1), {}, platform::FileExists(data + "/GameDataFile.json")};
    EXPECT_EQ(kill.line.rfind(
                  "[crash] killed by SIGKILL at checkpoint " + std::to_string(n) + ", at ", 0),
              0u)
        << kill.line;
    kill.keys = StoredKeys(data);
    kills.push_back(kill);
  }
  // Beyond the last checkpoint the run ends as it would.
  EXPECT_TRUE(RunGame(tmp / "beyond", script, tmp / "beyond.txt",
                      {"--kill-at", std::to_string(checkpoints + 1)})
                  .Ok());

  int lostCommits = 0, savesAfterTheirLine = 0;
  for (std::size_t i = 0; i + 1 < kills.size(); ++i) {
    const Kill& now = kills[i];
    const Kill& later = kills[i + 1];
    for (const std::string& key : now.keys)
      EXPECT_TRUE(Holds(later.keys, key)) << key << " lost by killing one checkpoint later";
    EXPECT_TRUE(!now.saved || later.saved);
    if (now.line.find("at a preferences write") != std::string::npos) {
      for (const std::string& key : later.keys) lostCommits += Holds(now.keys, key) ? 0 : 1;
    }
    if (now.line.find("at the log line 'Save path: ") != std::string::npos && !now.saved &&
        later.saved) {
      ++savesAfterTheirLine;
    }
  }
  EXPECT_GT(lostCommits, 0) << "a preferences write killed at its commit is not stored";
  EXPECT_EQ(savesAfterTheirLine, 1) << "the first save is written after its log line";
}

}  // namespace
