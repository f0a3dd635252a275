// Purchases are all or nothing, with the shipped content. From a saved game with money to spend,
// the store flow (crash_purchase_flow.json: buy and select the Flat mop, then buy and select the
// white van) runs again and again on copies of one data folder, and each time the game is killed
// with SIGKILL: at every checkpoint of the flow (a log line or a preferences write just before it
// commits) and at random instants between frames, in an order drawn by a seeded random
// generator. After each kill the game starts again on the killed folder: each product is either
// owned and paid for, or not owned with its money still there; never owned without its pay, never
// paid without the product; a product in use is owned and its power or truck is the record's.
// What was not bought can then be bought, and the money spent in all is the two prices once.
//
// A failure names the seed and the kill. CREW_CRASH_SEED=<seed> draws the same kills again; one
// kill is replayed on a copy of the saved game with crash_purchase_flow.json and `--kill-at N`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_folder.h"
#include "content/crash_support.h"
#include "content/purchase_support.h"

namespace {

using namespace crashtest;
using namespace purchasetest;

constexpr int kKills = 50;
constexpr std::size_t kMinInstants = 10;  // kills between frames, at least
constexpr std::size_t kWorkers = 2;       // games run at the same time
constexpr unsigned kDefaultSeed = 20241225;
const std::string kMopCard = kStore + "/ToolsPanel/Mop" + std::to_string(kMop);
const std::string kTruckCard = kStore + "/TrucksPanel/Car" + std::to_string(kTruck);

// What a state dump's record says about the purchases.
struct Bought {
  int money = 0;
  Held mop, truck;
  Held firstMop, firstTruck;  // the products owned from the start
  int mopPower = 0;
  int vehicleIndex = 0;
  int vehicleTexture = 0;
};

Bought BoughtOf(const Json& dump) {
  const Json& r = dump["gameRecord"];
  return {r.value("Money", -1),        HeldIn(r, "Mops", kMop),      HeldIn(r, "Cars", kTruck),
          HeldIn(r, "Mops", 0),        HeldIn(r, "Cars", 0),         r.value("MopPower", -1),
          r.value("VehicleIndex", -1), r.value("VehicleTexture", -1)};
}

std::string Text(const Bought& b) {
  auto held = [](const Held& h) {
    return std::string(h.owned ? "owned" : "not owned") + (h.inUse ? " in use" : "");
  };
  return "money " + std::to_string(b.money) + ", mop " + held(b.mop) + ", truck " + held(b.truck) +
         ", first mop " + held(b.firstMop) + ", first truck " + held(b.firstTruck) +
         ", mop power " + std::to_string(b.mopPower) + ", vehicle " +
         std::to_string(b.vehicleIndex) + " in paint " + std::to_string(b.vehicleTexture);
}

// "" when now is a state the purchases can leave behind: each product paid and owned or neither,
// one of each kind in use and owned, the record's power and truck those of the one in use.
std::string CheckAllOrNothing(int before, const Prices& prices, const Bought& now) {
  const int spent = before - now.money;
  const int expected = (now.mop.owned ? prices.mop : 0) + (now.truck.owned ? prices.truck : 0);
  if (spent != expected) {
    if (spent > expected) return "paid without the product: " + Text(now);
    return "a product without its pay: " + Text(now);
  }
  if ((now.mop.inUse && !now.mop.owned) || (now.truck.inUse && !now.truck.owned))
    return "a product in use that is not owned: " + Text(now);
  if (now.mop.inUse == now.firstMop.inUse) return "not exactly one mop in use: " + Text(now);
  if (now.mopPower != (now.mop.inUse ? prices.mopPower : prices.firstMopPower))
    return "the mop's power is not that of the mop in use: " + Text(now);
  if (now.truck.inUse && now.firstTruck.inUse) return "two trucks in use: " + Text(now);
  const int vehicle = now.truck.inUse ? kTruck : 0;
  if (now.vehicleIndex != vehicle % 2 || now.vehicleTexture != vehicle / 2)
    return "the truck is not the one in use: " + Text(now);
  return "";
}

// One kill of the flow: at a checkpoint, inside a frame, or a number of seconds after the store
// opened, between two frames.
struct Kill {
  long checkpoint = 0;
  double seconds = 0.0;

  std::string Text() const {
    if (checkpoint > 0) return "kill at checkpoint " + std::to_string(checkpoint);
    return "kill " + std::to_string(seconds) + " s after the store opened";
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

bool IsTap(const Json& step, const std::string& target) {
  return step.contains("tap") && step["tap"] == target;
}

class CrashPurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(prices_.mop, 0);
    ASSERT_GT(prices_.truck, 0);
    MakeSavedGameWithMoney(snapshot_, tmp_.Path());
  }

  Json Flow(const std::string& out) {
    return LoadScript(kScripts + "/crash_purchase_flow.json", out);
  }
  // The flow with its dumps in out; with a kill after some seconds, the flow up to then.
  std::string FlowScript(const std::string& out, const Kill& kill = {}) {
    Json steps = Flow(out);
    if (kill.checkpoint == 0 && kill.seconds > 0.0) {
      Json cut = Json::array();
      bool open = false;  // past the store's opening
      double left = kill.seconds;
      for (const Json& step : steps) {
        if (open && step.contains("wait") && step["wait"].get<double>() >= left) {
          cut.push_back(Json{{"wait", left}});
          break;
        }
        cut.push_back(step);
        if (open && step.contains("wait")) left -= step["wait"].get<double>();
        if (step.contains("dump") && !open) open = true;
      }
      cut.push_back(Json{{"kill", true}});
      steps = cut;
    }
    return WriteScript(out + "/flow.json", steps);
  }
  // The flow without the buying and selecting already done: what a player still does.
  std::string FinishScript(const std::string& out, const Bought& now) {
    Json steps = Json::array();
    for (const Json& step : Flow(out)) {
      if (IsTap(step, kMopCard + "/BuyButton") && now.mop.owned) continue;
      if (IsTap(step, kMopCard + "/SelectButton") && now.mop.inUse) continue;
      if (IsTap(step, kTruckCard + "/BuyButton") && now.truck.owned) continue;
      if (IsTap(step, kTruckCard + "/SelectButton") && now.truck.inUse) continue;
      steps.push_back(step);
    }
    return WriteScript(out + "/finish.json", steps);
  }
  std::string Folder(const std::string& name) {
    const std::string path = tmp_ / name;
    std::filesystem::create_directories(path);
    return path;
  }

  // One kill and the runs after it: "" or what went wrong. paidOut: both were bought.
  std::string KillAndRestart(const std::string& run, const Kill& kill, int before, bool& paidOut);

  crewtest::TempFolder tmp_;
  const std::string snapshot_ = tmp_ / "snapshot";
  Prices prices_ = ShippedPrices();
};

std::string CrashPurchase::KillAndRestart(const std::string& run, const Kill& kill, int before,
                                          bool& paidOut) {
  const std::string data = run + "/data";
  CopyFolder(snapshot_, data);
  std::vector<std::string> options;
  if (kill.checkpoint > 0) options = {"--kill-at", std::to_string(kill.checkpoint)};
  const Outcome killed = RunGame(data, FlowScript(run, kill), run + "/killed.txt", options);
  if (!killed.Killed())
    return "the flow was not killed: it " + killed.Text() + "\n" + Tail(run + "/killed.txt");
  const std::string where = Tail(run + "/killed.txt", 1);

  const Outcome restarted =
      RunGame(data,
              WriteScript(run + "/restart.json",
                          LoadScript(kScripts + "/crash_purchase_restart.json", run)),
              run + "/restart.txt");
  if (!restarted.Ok())
    return where + "the restart " + restarted.Text() + "\n" + Tail(run + "/restart.txt");
  const Bought boot = BoughtOf(Load(run + "/boot.json"));
  if (std::string why = CheckAllOrNothing(before, prices_, boot); !why.empty())
    return where + "after the restart: " + why;
  paidOut = boot.mop.owned && boot.truck.owned;
  if (boot.mop.inUse && boot.truck.inUse) return "";

  // What is missing can still be bought and chosen, and is paid once.
  const std::string again = Folder(run.substr(run.rfind('/') + 1) + "_finish");
  const Outcome finished = RunGame(data, FinishScript(again, boot), again + "/finish.txt");
  if (!finished.Ok())
    return where + "the purchases cannot be finished after the restart: " + finished.Text() + "\n" +
           Tail(again + "/finish.txt");
  const Bought end = BoughtOf(Load(again + "/flow_end.json"));
  if (!(end.mop.inUse && end.truck.inUse))
    return where + "finishing the purchases does not give both: " + Text(end);
  const std::string why = CheckAllOrNothing(before, prices_, end);
  return why.empty() ? "" : where + "after finishing the purchases: " + why;
}

TEST_F(CrashPurchase, EachProductIsPaidAndOwnedOrNeitherWhereverTheGameIsKilled) {
  // One run of the flow without a kill: where it starts and ends, and what it spends.
  const std::string probe = Folder("probe");
  CopyFolder(snapshot_, probe + "/data");
  const Outcome ran = RunGame(probe + "/data", FlowScript(probe), probe + "/stderr.txt");
  ASSERT_TRUE(ran.Ok()) << ran.Text() << "\n" << Tail(probe + "/stderr.txt");
  const Json start = Load(probe + "/flow_start.json");
  const Json end = Load(probe + "/flow_end.json");
  const Bought before = BoughtOf(start);
  ASSERT_FALSE(before.mop.owned || before.truck.owned);
  ASSERT_EQ(CheckAllOrNothing(before.money, prices_, before), "");
  const Bought after = BoughtOf(end);
  ASSERT_TRUE(after.mop.inUse && after.truck.inUse) << Text(after);
  ASSERT_EQ(CheckAllOrNothing(before.money, prices_, after), "");
  const long first = start.value("checkpoints", 0L) + 1;
  const long last = end.value("checkpoints", 0L);
  ASSERT_GT(last, first);
  const double seconds = end.value("time", 0.0) - start.value("time", 0.0);

  const unsigned seed = Seed();
  const std::vector<Kill> kills = Kills(first, last, seconds, seed);
  std::vector<std::string> whys(kills.size());
  std::vector<char> paid(kills.size(), 0);
  auto work = [&](std::size_t from) {
    for (std::size_t i = from; i < kills.size(); i += kWorkers) {
      bool paidOut = false;
      whys[i] = KillAndRestart(Folder("run" + std::to_string(i)), kills[i], before.money, paidOut);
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
  // The kills cover the flow: some before both purchases were saved, some after.
  EXPECT_GT(paidRuns, 0);
  EXPECT_LT(paidRuns, static_cast<int>(kills.size()));
}

}  // namespace
