#include "shipped_game.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "../tests/common/quiet_ads.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/trash_object_script.h"
#include "game/core/game_data.h"
#include "game/missions/job_selection.h"
#include "game/missions/mission_script.h"
#include "game/scene/game_manager.h"
#include "host/game_host.h"
#include "host/headless_runner.h"
#include "host/script.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/screen.h"

namespace crewbench {

namespace {

constexpr double kScriptStep = 1.0 / 60.0;  // the headless runner's own time step

const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";
const std::string kScripts = std::string(CREW_SOURCE_DIR) + "/bench/scripts/";
const std::string kFirstRun =
    std::string(CREW_SOURCE_DIR) + "/tests/content/playthrough_first_run.json";

}  // namespace

ShippedGame::ShippedGame() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "crew-bench-game-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    Fail("no scratch folder for the game's data");
    return;
  }
  folder_ = pattern;
  Boot();
}

ShippedGame::ShippedGame(const std::string& dataFolder) : folder_(dataFolder), keepFolder_(true) {
  Boot();
}

void ShippedGame::Boot() {
  // The benchmarks time the game's frames; the local ads stay quiet (no consent form, no fill).
  if (!crewtest::QuietAds(folder_)) {
    Fail("cannot write the quiet ad settings into the game's data folder");
    return;
  }
  host_ = std::make_unique<crew::GameHost>(crew::HostConfig{.dataDir = folder_,
                                                            .contentDir = kContent,
                                                            .seed = 1,
                                                            .echoLog = false,
                                                            .requireWritableData = true});
  GetEngine().GetScreen().SetSize(1280, 720);
  std::string why;
  if (!host_->Boot(why)) {
    Fail("the shipped game did not boot: " + why);
    return;
  }
  runner_ = std::make_unique<crew::HeadlessRunner>(GetEngine(), kScriptStep);
}

ShippedGame::~ShippedGame() {
  runner_.reset();
  host_.reset();  // writes what the game saves on the way out, before the folder goes
  std::error_code ec;
  if (!folder_.empty() && !keepFolder_) std::filesystem::remove_all(folder_, ec);
}

void ShippedGame::Fail(const std::string& why) {
  if (error_.empty()) error_ = why;
}

bool ShippedGame::Play(const std::string& name) {
  if (!Ok()) return false;
  std::string why;
  const auto script = platform::ReadJsonFile(kScripts + name + ".json", &why);
  if (!script) {
    Fail("the script " + name + " cannot be read: " + why);
    return false;
  }
  return PlaySteps("the script " + name, *script);
}

bool ShippedGame::PlayFirstRun() {
  if (!Ok()) return false;
  std::string why;
  const auto script = platform::ReadJsonFile(kFirstRun, &why);
  if (!script || !script->is_array()) {
    Fail("the first run's playthrough cannot be read: " + why);
    return false;
  }
  platform::Json steps = platform::Json::array();
  for (const platform::Json& step : *script) {
    if (!step.contains("dump") && !step.contains("screenshot")) steps.push_back(step);
  }
  return PlaySteps("the first run's playthrough", steps);
}

bool ShippedGame::PlayJson(const std::string& what, const platform::Json& steps) {
  if (!Ok()) return false;
  return PlaySteps(what, steps);
}

bool ShippedGame::PlaySteps(const std::string& what, const platform::Json& script) {
  std::string why;
  const auto steps = crew::ParseScript(script, kScriptStep, why);
  if (!steps) {
    Fail(what + ": " + why);
    return false;
  }
  if (runner_->Run(*steps, why) != 0) {
    Fail(what + " stopped at " + why);
    return false;
  }
  return true;
}

bool ShippedGame::RunUntil(const std::function<bool()>& done, float seconds,
                           const std::string& what) {
  if (!Ok()) return false;
  for (float t = 0.0f; t < seconds; t += kFrame) {
    if (done()) return true;
    Frame();
  }
  if (done()) return true;
  Fail("after " + std::to_string(seconds) + " s still not " + what);
  return false;
}

void ShippedGame::Frame() {
  GetEngine().Tick(kFrame);
}

void ShippedGame::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

platform::Engine& ShippedGame::GetEngine() {
  return host_->GetEngine();
}

platform::SceneObject* ShippedGame::At(const std::string& path) {
  if (host_ == nullptr) return nullptr;  // never booted (Error says why)
  platform::SceneObject* object = GetEngine().FindByPath(path);
  if (object == nullptr) Fail("the shipped game has no object " + path);
  return object;
}

// --- the jobs of the board --------------------------------------------------------------------

namespace {

int CountUnder(const platform::SceneObject& root) {
  int count = 0;
  for (const platform::SceneObject* child : root.Children()) count += 1 + CountUnder(*child);
  return count;
}

// What the job of `mission` holds; toClean stays 0 when it lists nothing to clean.
JobPick Measure(const MissionScript& mission, bool office, int index) {
  JobPick job;
  job.office = office;
  job.index = index;
  job.name = mission.MissionName;
  for (const auto& prop : mission.Props) {
    if (prop) job.props += CountUnder(*prop);
  }
  for (const auto& object : mission.ObjectToClean) {
    if (!object) continue;
    if (job.toClean++ == 0 && object->Parent() != nullptr) {
      job.crimeScene = object->Parent()->Path();
    }
    if (job.firstStain.empty() && object->GetComponent<BloodStainScript>() != nullptr) {
      job.firstStain = object->Path();
    }
  }
  return job;
}

}  // namespace

JobPick BusiestJob(ShippedGame& game) {
  JobPick best;
  auto managers = game.GetEngine().FindObjectsOfType<GameManager>(true);
  if (managers.size() != 1) {
    game.Fail("the running scene has no game manager");
    return best;
  }
  for (bool office : {false, true}) {
    const auto& list = office ? managers.front()->OfcMissions : managers.front()->HouseMissions;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      JobPick job = Measure(*list[i], office, static_cast<int>(i));
      if (job.toClean > 0 && job.Weight() > best.Weight()) best = job;
    }
  }
  if (best.index < 0) game.Fail("the board lists no job with anything to clean");
  if (best.index >= 0 && best.firstStain.empty())
    game.Fail("the job " + best.name + " has no stain");
  return best;
}

bool StartJobWithMop(ShippedGame& game, const JobPick& job) {
  auto* board = game.Get<JobSelection>("Canvas/Panels/JobBoard");
  if (board == nullptr || job.index < 0) return false;
  // The board's lists: 1 the House jobs, 2 the Office jobs (open once unlocked).
  GameData::Instance(game.GetEngine()).OfcModeUnlocked = true;
  board->InitMissions(job.office ? 2 : 1);
  board->StartMission(job.index);
  // The drive there, then the mop out and the first stain in view, as the first job's bench
  // script does.
  platform::Json steps = platform::Json::array();
  steps.push_back({{"wait", 15.0}});
  if (game.At("Canvas/Panels/ToolInstructionPanel") == nullptr) return false;
  if (!game.PlayJson("the drive to " + job.name, steps)) return false;
  if (game.At("Canvas/Panels/ToolInstructionPanel")->ActiveInHierarchy()) {
    steps = platform::Json::array(
        {{{"tap", "Canvas/Panels/ToolInstructionPanel/Card/OkButton"}}, {{"wait", 0.8}}});
    if (!game.PlayJson("the tool instructions", steps)) return false;
  }
  // The player steps up to the stain, as far from it as the mop reaches, from where the job
  // puts them.
  platform::SceneObject* player = game.At("Player");
  platform::SceneObject* stain = game.At(job.firstStain);
  if (player == nullptr || stain == nullptr) return false;
  platform::Vector3 away = player->Position() - stain->Position();
  away.y = 0.0f;
  const float length = std::sqrt(away.x * away.x + away.z * away.z);
  if (length > 1.5f) {
    platform::Vector3 at = stain->Position() + away * (1.5f / length);
    at.y = player->Position().y;
    player->SetPosition(at);
  }
  steps = platform::Json::array({{{"look_at", job.firstStain}}, {{"wait", 0.2}}});
  if (!game.PlayJson("the look at " + job.firstStain, steps)) return false;
  // The tools button sits in the controls, or over the dark background while a lesson
  // points at it.
  std::string tools = "Canvas/ControlsPanel/ToolsButton";
  if (game.GetEngine().FindByPath(tools) == nullptr) tools = "Canvas/DarkBackground/ToolsButton";
  steps = platform::Json::array({{{"tap", tools}},
                                 {{"wait", 0.4}},
                                 {{"tap", tools + "/ToolPanel/MopButton"}},
                                 {{"wait", 0.4}},
                                 {{"look_at", job.firstStain}},
                                 {{"wait", 0.2}}});
  return game.PlayJson("the mop out in " + job.name, steps);
}

// --- crowded crime scenes ----------------------------------------------------------------------

namespace {

using platform::SceneObject;
using platform::Vector3;

enum class Kind { FloorStain, WallStain, Trash, Body };

struct Original {
  SceneObject* object;
  Kind kind;
  std::string templateName;
};

// The template an object of the crime scene was made from: the name of its kind; trash is named
// after its template ("TrashCan1" from "TrashCan").
std::string TemplateOf(const SceneObject& object, Kind kind) {
  switch (kind) {
    case Kind::FloorStain:
      return "cleaning/GroundStain";
    case Kind::WallStain:
      return "cleaning/WallStain";
    case Kind::Body:
      return "cleaning/DeadBody";
    case Kind::Trash:
      break;
  }
  std::string name = object.Name();
  while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
  return "cleaning/" + name;
}

std::vector<Original> Originals(SceneObject& crimeScene) {
  std::vector<Original> found;
  for (SceneObject* child : crimeScene.Children()) {
    Kind kind;
    if (child->GetComponent<BloodStainScript>() != nullptr) {
      kind = child->CompareTag("GroundStain") ? Kind::FloorStain : Kind::WallStain;
    } else if (child->GetComponent<TrashObjectScript>() != nullptr) {
      kind = Kind::Trash;
    } else if (child->GetComponent<DeadBodyScript>() != nullptr) {
      kind = Kind::Body;
    } else {
      continue;
    }
    found.push_back({child, kind, TemplateOf(*child, kind)});
  }
  return found;
}

// The floor of the job's building in world space: the box of its "Floor" blocks, less a margin.
struct Floor {
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

bool FindFloor(SceneObject& crimeScene, Floor& floor) {
  SceneObject* props = crimeScene.Parent();
  SceneObject* job = props != nullptr ? props->Parent() : nullptr;
  SceneObject* building = job != nullptr ? job->Find("Building") : nullptr;
  if (building == nullptr) return false;
  bool any = false;
  for (SceneObject* block : building->Children()) {
    if (block->Name().rfind("Floor", 0) != 0) continue;
    const Vector3 at = block->Position();
    const Vector3 size = block->LossyScale();
    const Floor f{at.x - size.x / 2, at.x + size.x / 2, at.z - size.z / 2, at.z + size.z / 2};
    floor = any ? Floor{std::min(floor.minX, f.minX), std::max(floor.maxX, f.maxX),
                        std::min(floor.minZ, f.minZ), std::max(floor.maxZ, f.maxZ)}
                : f;
    any = true;
  }
  constexpr float kMargin = 0.5f;
  floor = {floor.minX + kMargin, floor.maxX - kMargin, floor.minZ + kMargin, floor.maxZ - kMargin};
  return any && floor.minX < floor.maxX && floor.minZ < floor.maxZ;
}

// Distance in the floor plane from p to the segment a-b.
float FlatDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float length2 = dx * dx + dz * dz;
  float t = length2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = a.x + t * dx - p.x, ez = a.z + t * dz - p.z;
  return std::sqrt(ex * ex + ez * ez);
}

// A body's resting place: its centre, the long side along world x.
struct BodyCell {
  Vector3 centre;
  bool Covers(const Vector3& p, float margin) const {
    return std::abs(p.x - centre.x) < kBodyLength / 2 + margin &&
           std::abs(p.z - centre.z) < kBodyWidth / 2 + margin;
  }
  static constexpr float kBodyLength = 1.95f, kBodyWidth = 0.62f, kBodyHeight = 0.34f;
};

// True when nothing but the floor is where a body at `centre` would lie.
bool BodyFits(platform::PhysicsWorld& physics, const Vector3& centre) {
  constexpr float r = BodyCell::kBodyHeight / 2;
  for (float dx = -0.8f; dx <= 0.81f; dx += 0.4f) {
    for (float dz : {-0.14f, 0.14f}) {
      for (platform::Collider* hit :
           physics.OverlapSphere(centre + Vector3(dx, 0.0f, dz), r + 0.05f)) {
        if (hit->Object().Name().rfind("Floor", 0) != 0) return false;
      }
    }
  }
  return true;
}

// Chooses the places of the copies: random spots of the floor and of the original's wall for
// stains and trash, rows of free cells for bodies (layer on layer once the floor is full), all
// clear of the player's line of sight to the stain in view.
class Placer {
 public:
  Placer(const Floor& floor, Vector3 viewer, Vector3 target)
      : floor_(floor), viewer_(viewer), target_(target) {}

  bool Clear(const Vector3& p, float radius) const {
    return FlatDistance(p, viewer_, target_) > radius;
  }
  bool UnderBody(const Vector3& p) const {
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [&p](const BodyCell& cell) { return cell.Covers(p, 0.6f); });
  }
  // A random place on the floor at height y, clear of the view and of the bodies.
  Vector3 OnFloor(float y) {
    std::uniform_real_distribution<float> x(floor_.minX, floor_.maxX);
    std::uniform_real_distribution<float> z(floor_.minZ, floor_.maxZ);
    for (int attempt = 0; attempt < 1000; ++attempt) {
      const Vector3 p(x(random_), y, z(random_));
      if (Clear(p, 1.0f) && !UnderBody(p)) return p;
    }
    return Vector3(floor_.minX, y, floor_.minZ);
  }
  // A random place on the wall of the original (as far out as it), between waist and head.
  Vector3 OnWall(const SceneObject& original) {
    const Vector3 at = original.Position();
    const Vector3 along = original.Right();
    std::uniform_real_distribution<float> offset(-4.0f, 4.0f);
    std::uniform_real_distribution<float> height(0.8f, 2.2f);
    for (int attempt = 0; attempt < 100; ++attempt) {
      Vector3 p = at + along * offset(random_);
      p.y = height(random_);
      if (p.x >= floor_.minX && p.x <= floor_.maxX && p.z >= floor_.minZ - 1.0f &&
          p.z <= floor_.maxZ + 1.0f)
        return p;
    }
    return at;
  }
  // `count` free body cells at rest height y: row by row over the floor, then a layer higher.
  bool PlaceBodies(platform::PhysicsWorld& physics, float y, int count) {
    constexpr float kAlong = 2.15f, kAcross = 0.8f, kLayer = BodyCell::kBodyHeight + 0.03f;
    for (int layer = 0; layer < 8; ++layer) {
      for (float z = floor_.minZ + 0.35f; z <= floor_.maxZ - 0.35f; z += kAcross) {
        for (float x = floor_.minX + 1.0f; x <= floor_.maxX - 1.0f; x += kAlong) {
          if (static_cast<int>(bodies_.size()) == count) return true;
          const Vector3 p(x, y + kLayer * static_cast<float>(layer), z);
          if (Clear(p, 1.4f) && BodyFits(physics, p)) bodies_.push_back({p});
        }
      }
    }
    return static_cast<int>(bodies_.size()) == count;
  }
  const std::vector<BodyCell>& Bodies() const { return bodies_; }

 private:
  Floor floor_;
  Vector3 viewer_, target_;
  std::mt19937 random_{20240};
  std::vector<BodyCell> bodies_;
};

}  // namespace

CrimeSceneCount CountCrimeScene(SceneObject& crimeScene) {
  CrimeSceneCount count;
  for (const Original& o : Originals(crimeScene)) {
    if (o.kind == Kind::Trash) {
      ++count.trash;
    } else if (o.kind == Kind::Body) {
      ++count.bodies;
    } else {
      ++count.stains;
    }
  }
  return count;
}

int FillCrimeScene(ShippedGame& game, SceneObject& crimeScene, int times, const Vector3& viewer,
                   const Vector3& keepInView) {
  Floor floor;
  if (!FindFloor(crimeScene, floor)) {
    game.Fail("the crime scene " + crimeScene.Path() + " has no building floor around it");
    return 0;
  }
  platform::Engine& engine = game.GetEngine();
  const std::vector<Original> originals = Originals(crimeScene);
  Placer placer(floor, viewer, keepInView);
  // The bodies' cells first, while only the shipped scene is there to be in their way; they
  // rest at the height of the job's own bodies.
  int bodies = 0;
  float restHeight = 0.0f;
  for (const Original& o : originals) {
    if (o.kind != Kind::Body) continue;
    if (bodies++ == 0) restHeight = o.object->Position().y;
  }
  const int moreBodies = bodies * (times - 1);
  if (!placer.PlaceBodies(engine.Physics(), restHeight, moreBodies)) {
    game.Fail("the room has no space for " + std::to_string(moreBodies) + " more bodies");
    return 0;
  }
  std::size_t nextBody = 0;
  int made = 0;
  for (const Original& original : originals) {
    const platform::Template* recipe = engine.Templates().Find(original.templateName);
    if (recipe == nullptr) {
      game.Fail("the content has no template " + original.templateName);
      return made;
    }
    for (int copy = 1; copy < times; ++copy) {
      platform::InstantiateOptions place{.parent = &crimeScene, .hasPlace = true};
      place.rotation = original.object->Rotation();
      switch (original.kind) {
        case Kind::WallStain:
          place.position = placer.OnWall(*original.object);
          break;
        case Kind::Body:
          place.position = placer.Bodies()[nextBody++].centre;
          place.rotation = platform::Quaternion{1, 0, 0, 0};
          break;
        default:
          place.position = placer.OnFloor(original.object->Position().y);
          break;
      }
      SceneObject* instance = engine.Instantiate(*recipe, place);
      if (instance == nullptr) {
        game.Fail("the template " + original.templateName + " made nothing");
        return made;
      }
      // A name of its own: the stored progress of a stain or body is keyed by its path.
      instance->SetName(original.object->Name() + "_Copy" + std::to_string(copy));
      ++made;
    }
  }
  return made;
}

}  // namespace crewbench
