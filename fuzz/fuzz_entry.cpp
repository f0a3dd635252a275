#include "fuzz_entry.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/persistence/data_manager.h"
#include "game/register.h"
#include "host/game_host.h"
#include "host/headless_runner.h"
#include "platform/app/application.h"
#include "platform/content/engine_components.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace crewfuzz {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// Frames a script may run before the game is asked to quit: enough to tap through the shipped
// scenes, few enough that "wait a year" costs the fuzzer nothing.
constexpr int kScriptFrames = 600;

const std::string kShippedContent = std::string(CREW_SOURCE_DIR) + "/content";

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True when some regular file below folder holds exactly bytes.
bool SomeFileHolds(const std::string& folder, std::string_view bytes) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->file_size(ec) == bytes.size() && Read(it->path()) == bytes)
      return true;
  }
  return false;
}

void RemoveAll(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Asks the game to quit once a script has run its share of frames; the runner stops there.
class FrameBudget : public platform::Component {
 public:
  void Update() override {
    if (++frames_ >= kScriptFrames) GetEngine().App().Quit();
  }

 private:
  int frames_ = 0;
};

// A copy of the shipped content whose build list holds only the given scenes (the shipped ones
// are seeds of the corpus), the second of them instancing the template "fuzz/Input".
void PrepareContent(const std::string& content, const std::vector<std::string>& scenes) {
  RemoveAll(content);
  fs::copy(kShippedContent, content, fs::copy_options::recursive);
  std::optional<platform::Json> build = platform::ReadJsonFile(content + "/build.json");
  if (!build || !build->is_object()) return;  // the loader reports it
  (*build)["scenes"] = scenes;
  Write(content + "/build.json", platform::DumpPretty(*build));
  fs::create_directories(content + "/templates/fuzz");
  Write(content + "/scenes/" + scenes[1] + ".json", R"({"objects": [{"template": "fuzz/Input"}]})");
}

// State dumps named by the script are written into scratch, never where the script says.
void KeepDumpsIn(platform::Json& script, const std::string& path) {
  if (!script.is_array()) return;
  for (platform::Json& step : script) {
    if (!step.is_object()) continue;
    for (auto it = step.begin(); it != step.end(); ++it) {
      if ((it.key() == "dump" || it.key() == "screenshot") && it.value().is_string())
        it.value() = path;
    }
  }
}

}  // namespace

std::string LoadSaveFile(std::string_view bytes, const std::string& scratch) {
  const std::string data = scratch + "/data";
  RemoveAll(data);
  fs::create_directories(data);
  Write(data + "/GameDataFile.json", bytes);
  {
    platform::Engine engine(
        platform::EngineOptions{.dataFolder = data, .echoLog = false, .randomSeed = 1});
    engine.CreateObject("DataManager").AddComponent<DataManager>();
    engine.Tick(kFrame);
    engine.DestroyAll();
  }
  const bool kept = SomeFileHolds(data, bytes);
  RemoveAll(data);
  return kept ? "" : "the save file's bytes are gone from the data folder";
}

std::string LoadContentFile(std::string_view bytes, const std::string& scratch) {
  const std::string content = scratch + "/content";
  const std::string data = scratch + "/data";
  const std::vector<std::string> scenes = {"FuzzInput", "FuzzTemplate"};
  if (!fs::exists(content + "/build.json")) PrepareContent(content, scenes);
  Write(content + "/scenes/FuzzInput.json", bytes);
  Write(content + "/templates/fuzz/Input.json", bytes);
  RemoveAll(data);
  fs::create_directories(data);
  Write(data + "/settings.json", bytes);  // the player's own settings, merged over the content's

  std::string broken;
  {
    platform::ComponentRegistry registry;
    platform::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    platform::Engine engine(
        platform::EngineOptions{.dataFolder = data, .echoLog = false, .randomSeed = 1});
    platform::ContentLoader loader(engine, registry, content);
    std::vector<std::string> faults;
    loader.ValidateAll(faults);  // what `cleanup-crew validate` runs
    std::string error;
    if (loader.LoadBuild(error)) {
      for (const std::string& scene : scenes) {
        faults.clear();
        const bool valid = loader.ValidateScene(scene, faults);
        const bool loaded = engine.Scenes().LoadNow(scene);
        if (valid != loaded) {
          broken = "the scene " + scene +
                   (valid ? " passed the validator but did not load"
                          : " loaded although the validator refused it");
        }
        if (loaded) engine.Tick(kFrame);
      }
    } else {
      broken = "the build list of the shipped assets did not load: " + error;
    }
    engine.DestroyAll();
  }
  RemoveAll(data);
  return broken;
}

std::string RunScript(std::string_view bytes, const std::string& scratch) {
  std::string error;
  std::optional<platform::Json> script = platform::ParseJson(bytes, &error);
  if (!script) return "";  // the executable stops here: not valid JSON
  KeepDumpsIn(*script, scratch + "/dump.json");
  const std::string data = scratch + "/data";
  RemoveAll(data);
  fs::create_directories(data);
  std::string broken;
  {
    crew::GameHost host(crew::HostConfig{data, kShippedContent, 1, false});
    if (host.Boot(error)) {
      platform::Engine& engine = host.GetEngine();
      platform::SceneObject& budget = engine.CreateObject("FrameBudget");
      budget.AddComponent<FrameBudget>();
      engine.DontDestroyOnLoad(&budget);
      crew::HeadlessRunner runner(engine, kFrame);
      runner.RunScript(*script, error);
    } else {
      broken = "the shipped game did not boot: " + error;
    }
  }
  RemoveAll(data);
  RemoveAll(scratch + "/dump.json");
  return broken;
}

ScratchFolder::ScratchFolder(const std::string& name) {
  std::error_code ec;
  std::string base = "/dev/shm";
  if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0) {
    const char* tmp = ::getenv("TMPDIR");
    base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  }
  std::string pattern = base + "/crew-fuzz-" + name + "-XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (!path_.empty()) RemoveAll(path_);
}

}  // namespace crewfuzz
