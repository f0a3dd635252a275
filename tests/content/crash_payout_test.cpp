// Payout exactly once, with the shipped content. The first job's result flow (its last trash item
// collected, the task row struck through, one second, the completion, the result panel counting
// up the pay, the payout saved) runs again and again from one copy of the data folder taken just
// before it, and each time the game is killed with SIGKILL: at every checkpoint of the flow (a log
// line or a preferences write just before it commits, so also between two writes of one frame)
// and at random instants between frames, all in an order drawn by a seeded random generator.
// Each killed folder is started again: the job is either paid once (money and stars up by exactly
// its reward, marked completed) or not completed (money and stars unchanged, not marked), never
// paid twice or marked without its pay; and a job not completed can still be finished, and is
// then paid once.
//
// A failure names the seed and the kill. CREW_CRASH_SEED=<seed> draws the same kills again; one
// kill is replayed on a copy of the snapshot with crash_payout_flow.json and `--kill-at N`, or
// with the flow cut after its collecting tap and followed by {"wait": s} and {"kill": true}.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_folder.h"
#include "content/crash_support.h"

namespace {

using namespace crashtest;

constexpr const char* kJob = "Jobs/QuietSuburb";
constexpr const char* kJobKey = "job_Completed_0_House";  // the first House job
constexpr int kKills = 50;
constexpr std::size_t kMinInstants = 10;  // kills between frames, at least
constexpr std::size_t kWorkers = 2;       // games run at the same time
// The flow's step that collects the job's last trash item.
const Json kCollect = Json{{"tap", "Canvas/ActionLayer/CollectTrashButton"}};
constexpr unsigned kDefaultSeed = 20241224;

// A job's reward as the gameplay scene sets it.
struct Reward {
  int money = 0;
  int stars = 0;
};

Reward RewardOf(const std::string& jobPath) {
  const Json scene = Load(kContent + "/scenes/Gameplay_CrimeScene.json");
  const Json* objects = &scene["objects"];
  const Json* job = nullptr;
  std::string rest = jobPath;
  while (!rest.empty()) {
    const std::string name = rest.substr(0, rest.find('/'));
    rest = rest.size() > name.size() ? rest.substr(name.size() + 1) : "";
    job = nullptr;
    for (const Json& o : *objects) {
      if (o.value("name", "") == name) job = &o;
    }
    if (job == nullptr || !job->contains("children")) break;
    objects = &job->at("children");
  }
  EXPECT_TRUE(job != nullptr && job->contains("children")) << jobPath;
  if (job == nullptr || !job->contains("children")) return {};
  for (const Json& child : job->at("children")) {
    for (const Json& c : child.value("components", Json::array())) {
      if (c.value("type", "") == "MissionScript")
        return {c.value("MoneyReward", 0), c.value("StarsReward", 0)};
    }
  }
  ADD_FAILURE() << jobPath << " has no MissionScript";
  return {};
}

// What a state dump says about the job's pay.
struct Payout {
  int money = 0;
  int stars = 0;
  bool marked = false;  // the job's "job_Completed_" key is 1
  bool inMission = false;
};

Payout PayoutOf(const Json& dump) {
  const Json& record = dump["gameRecord"];
  return {record.value("Money", -1), record.value("Stars", -1), Pref(dump, kJobKey) == 1,
          record.value("InMission", false)};
}

std::string Text(const Payout& p) {
  return "money " + std::to_string(p.money) + ", stars " + std::to_string(p.stars) +
         (p.marked ? ", marked completed" : ", not marked") +
         (p.inMission ? ", in the job" : ", out of the job");
}

// "" when now is the state before the flow or the job paid once; else what is wrong.
std::string CheckPaidOnceOrNot(const Payout& before, const Reward& reward, const Payout& now) {
  const bool unpaid = now.money == before.money && now.stars == before.stars;
  const bool paid =
      now.money == before.money + reward.money && now.stars == before.stars + reward.stars;
  if (unpaid && !now.marked) return "";
  if (paid && now.marked && !now.inMission) return "";
  if (now.money > before.money + reward.money || now.stars > before.stars + reward.stars)
    return "paid more than once: " + Text(now);
  if (now.marked && !paid) return "marked completed without its pay: " + Text(now);
  if (paid && !now.marked) return "paid but not marked completed: " + Text(now);
  return "neither before nor after the payout: " + Text(now);
}

// One kill of the flow: at a checkpoint, inside a frame, or a number of seconds after the last
// trash item was collected, between two frames.
struct Kill {
  long checkpoint = 0;
  double seconds = 0.0;

  std::string Text() const {
    if (checkpoint > 0) return "kill at checkpoint " + std::to_string(checkpoint);
    return "kill " + std::to_string(seconds) + " s after the last item was collected";
  }
};

// Every checkpoint of the flow once, and instants spread over its seconds until there are
// kKills (and at least kMinInstants instants), all in a seeded random order.
std::vector<Kill> Kills(long first, long last, double seconds, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Kill> kills;
  for (long n = first; n <= last; ++n) kills.push_back({n, 0.0});
  std::uniform_real_distribution<double> instant(0.0, seconds);
  const std::size_t total = std::max(static_cast<std::size_t>(kKills), kills.size() + kMinInstants);
  while (kills.size() < total) kills.push_back({0, instant(random)});
  std::shuffle(kills.begin(), kills.end(), random);
  return kills;
}

unsigned Seed() {
  const char* given = std::getenv("CREW_CRASH_SEED");
  return given != nullptr && *given != '\0'
             ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
             : kDefaultSeed;
}

class CrashPayout : public ::testing::Test {
 protected:
  void SetUp() override {
    reward_ = RewardOf(kJob);
    ASSERT_GT(reward_.money, 0);
    // The early game up to the job's last trash item, and the game killed there.
    Json setup = PlaythroughSteps(
        tmp_.Path(), Json{{"look_at", std::string(kJob) + "/Props/CrimeScene/TrashBox1"}});
    setup.push_back(Json{{"kill", true}});
    const Outcome made =
        RunGame(snapshot_, WriteScript(tmp_ / "setup.json", setup), tmp_ / "setup.txt");
    ASSERT_TRUE(made.Killed()) << made.Text() << "\n" << Tail(tmp_ / "setup.txt");
  }

  // The flow script with its dumps in out; with a kill after some seconds, the flow up to it.
  std::string FlowScript(const std::string& out, const Kill& kill = {}) {
    Json steps = LoadScript(kScripts + "/crash_payout_flow.json", out);
    if (kill.checkpoint == 0 && kill.seconds > 0.0) {
      Json cut = Json::array();
      for (const Json& step : steps) {
        cut.push_back(step);
        if (step == kCollect) break;
      }
      cut.push_back(Json{{"wait", kill.seconds}});
      cut.push_back(Json{{"kill", true}});
      steps = cut;
    }
    return WriteScript(out + "/flow.json", steps);
  }
  std::string RestartScript(const std::string& out) {
    return WriteScript(out + "/restart.json",
                       LoadScript(kScripts + "/crash_payout_restart.json", out));
  }
  // A fresh folder under the test's folder.
  std::string Folder(const std::string& name) {
    const std::string path = tmp_ / name;
    std::filesystem::create_directories(path);
    return path;
  }

  // One kill and the restarts after it: "" or what went wrong.
  std::string KillAndRestart(const std::string& run, const Kill& kill, const Payout& before,
                             bool& paid);

  crewtest::TempFolder tmp_;
  const std::string snapshot_ = tmp_ / "snapshot";
  Reward reward_;
};

std::string CrashPayout::KillAndRestart(const std::string& run, const Kill& kill,
                                        const Payout& before, bool& paid) {
  const std::string data = run + "/data";
  CopyFolder(snapshot_, data);
  std::vector<std::string> options;
  if (kill.checkpoint > 0) options = {"--kill-at", std::to_string(kill.checkpoint)};
  const Outcome killed = RunGame(data, FlowScript(run, kill), run + "/killed.txt", options);
  if (!killed.Killed())
    return "the flow was not killed: it " + killed.Text() + "\n" + Tail(run + "/killed.txt");
  const std::string where = Tail(run + "/killed.txt", 1);

  const Outcome restarted = RunGame(data, RestartScript(run), run + "/restart.txt");
  if (!restarted.Ok())
    return where + "the restart " + restarted.Text() + "\n" + Tail(run + "/restart.txt");
  for (const char* dump : {"boot.json", "resumed.json"}) {
    const std::string why = CheckPaidOnceOrNot(before, reward_, PayoutOf(Load(run + "/" + dump)));
    if (!why.empty()) return where + "after the restart (" + dump + "): " + why;
  }
  paid = PayoutOf(Load(run + "/resumed.json")).marked;
  if (paid) return "";

  // Not completed: the job can still be finished, and then it pays once.
  const std::string again = Folder(run.substr(run.rfind('/') + 1) + "_finish");
  const Outcome finished = RunGame(data, FlowScript(again), again + "/finish.txt");
  if (!finished.Ok())
    return where + "the job cannot be finished after the restart: " + finished.Text() + "\n" +
           Tail(again + "/finish.txt");
  const Payout end = PayoutOf(Load(again + "/flow_end.json"));
  if (!end.marked) return where + "finishing the job again does not complete it: " + Text(end);
  const std::string why = CheckPaidOnceOrNot(before, reward_, end);
  return why.empty() ? "" : where + "after finishing the job again: " + why;
}

TEST_F(CrashPayout, TheJobIsPaidOnceOrNotAtAllWhereverTheGameIsKilled) {
  // One run of the flow without a kill: where it starts and ends, and what it pays.
  const std::string probe = Folder("probe");
  CopyFolder(snapshot_, probe + "/data");
  const Outcome ran = RunGame(probe + "/data", FlowScript(probe), probe + "/stderr.txt");
  ASSERT_TRUE(ran.Ok()) << ran.Text() << "\n" << Tail(probe + "/stderr.txt");
  const Json start = Load(probe + "/flow_start.json");
  const Json end = Load(probe + "/flow_end.json");
  const Payout before = PayoutOf(start);
  ASSERT_TRUE(before.inMission);
  ASSERT_FALSE(before.marked);
  const Reward paidOut{reward_.money + start["gameRecord"].value("ExtraMissionMoney", 0),
                       reward_.stars + start["gameRecord"].value("ExtraMissionStars", 0)};
  ASSERT_EQ(CheckPaidOnceOrNot(before, paidOut, PayoutOf(end)), "");
  ASSERT_TRUE(PayoutOf(end).marked) << "the flow completes the job";
  reward_ = paidOut;
  const long first = start.value("checkpoints", 0L) + 1;
  const long last = end.value("checkpoints", 0L);
  ASSERT_GT(last, first);
  const double seconds = end.value("time", 0.0) - start.value("time", 0.0);

  const unsigned seed = Seed();
  const std::vector<Kill> kills = Kills(first, last, seconds, seed);
  // Two runs at a time, each in folders of its own.
  std::vector<std::string> whys(kills.size());
  std::vector<char> paid(kills.size(), 0);
  auto work = [&](std::size_t from) {
    for (std::size_t i = from; i < kills.size(); i += kWorkers) {
      bool paidOut = false;
      whys[i] = KillAndRestart(Folder("run" + std::to_string(i)), kills[i], before, paidOut);
      paid[i] = paidOut ? 1 : 0;
    }
  };
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < kWorkers; ++w) workers.emplace_back(work, w);
  for (std::thread& worker : workers) worker.join();

  std::vector<std::string> failures;
  int paidRuns = 0;
  for (std::size_t i = 0; i < kills.size(); ++i) {
    if (!whys[i].empty())
      failures.push_back("run " + std::to_string(i) + ", " + kills[i].Text() + ": " + whys[i]);
    paidRuns += paid[i];
  }
  std::string report;
  for (std::size_t i = 0; i < failures.size() && i < 8; ++i) report += failures[i] + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << kills.size()
                                << " kills went wrong (seed " << seed << ", checkpoints " << first
                                << " to " << last << " and " << seconds << " s):\n"
                                << report;
  // The kills cover the flow: some before the payout was saved, some after.
  EXPECT_GT(paidRuns, 0);
  EXPECT_LT(paidRuns, static_cast<int>(kills.size()));
}

}  // namespace
