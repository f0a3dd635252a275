// Cost of checking and building a scene file: a generated scene of n objects, each with two
// components, references to other objects and a template instance per ten objects.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"

namespace {

// Times two operations on a generated scene: validating it and loading it into an engine.
// BenchContent writes a build list, a crate template and the scene "Big" to a scratch folder, and
// a ContentLoader reads them with Tile and Tally registered as the component types the JSON names.
// LoadBuild comes before either timed loop. One benchmark then calls ValidateScene on the loader,
// while the other loads the scene by name through the engine's scene manager.
class Tile : public platform::Component {
 public:
  float dirt = 0.0f;
  int index = 0;
  platform::Vector3 offset{0, 0, 0};
  platform::SceneObject* neighbour = nullptr;
  // These names are the keys the generated JSON uses, so a rename here has to be made in
  // BenchContent's text too.
  static void Describe(platform::ClassBuilder<Tile>& b) {
    b.Field("dirt", &Tile::dirt)
        .Field("index", &Tile::index)
        .Field("offset", &Tile::offset)
        .Field("neighbour", &Tile::neighbour);
  }
};

class Tally : public platform::Component {
 public:
  std::vector<Tile*> tiles;
  platform::Color tint;
  static void Describe(platform::ClassBuilder<Tally>& b) {
    b.Field("tiles", &Tally::tiles).Field("tint", &Tally::tint);
  }
};

// A generated content folder, removed afterwards.
class BenchContent {
 public:
  explicit BenchContent(int objects) {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "crew-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    Write("build.json", R"({"scenes": ["Big"]})");
    Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Tile", "dirt": 1,
        "neighbour": "@Crate/Lid"}], "children": [{"name": "Lid", "components": [{"type": "Tile"}]}]})");
    std::string scene = R"({"objects": [{"name": "Root", "children": [)";
    for (int i = 0; i < objects; ++i) {
      if (i > 0) scene += ",";
      const std::string n = std::to_string(i);
      // Every tenth object is a crate: i = 9 gives {"template": "Crate", "name": "O9", "position":
      // [9, 0, 0]}.
      if (i % 10 == 9) {
        scene += R"({"template": "Crate", "name": "O)" + n + R"(", "position": [)" + n + ", 0, 0]}";
        continue;
      }
      // For i = 3 this writes O3 at [3, 0, 1], its Tile pointing at @Root/O4 and its Tally listing
      // its own Tile as @Root/O3:Tile. The modulo wraps a last plain object back to O0, so no
      // reference runs past the end.
      scene +=
          R"({"name": "O)" + n + R"(", "position": [)" + n + R"(, 0, 1], "rotation": [0, 45, 0],
          "components": [{"type": "Tile", "dirt": 0.5, "index": )" +
          n + R"(, "offset": [1, 2, 3], "neighbour": "@Root/O)" +
          std::to_string((i + 1) % objects) +
          R"("}, {"type": "Tally", "tint": "#FF8000FF", "tiles": ["@Root/O)" + n + R"(:Tile"]}]})";
    }
    scene += "]}]}";
    Write("scenes/Big.json", scene);
  }
  ~BenchContent() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  const std::string& Dir() const { return dir_; }

 private:
  void Write(const std::string& rel, const std::string& text) {
    const auto p = std::filesystem::path(dir_) / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader reads it.
    std::ofstream(p) << text;
  }
  std::string dir_;
};

void Register(platform::ComponentRegistry& r) {
  r.Register<Tile>("Tile");
  r.Register<Tally>("Tally");
}

void BM_ContentCheckScene(benchmark::State& state) {
  BenchContent content(static_cast<int>(state.range(0)));
  platform::Engine engine(
      platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1});
  platform::ComponentRegistry registry;
  Register(registry);
  platform::ContentLoader loader(engine, registry, content.Dir());
  std::string error;
  // An error set before the loop makes it run no iterations.
  if (!loader.LoadBuild(error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    std::vector<std::string> errors;
    benchmark::DoNotOptimize(loader.ValidateScene("Big", errors));
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
  }
  // Counts only the numbered objects: at 1000 the scene also holds Root and 100 crate lids.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContentCheckScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ContentLoadScene(benchmark::State& state) {
  BenchContent content(static_cast<int>(state.range(0)));
  platform::Engine engine(
      platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1});
  platform::ComponentRegistry registry;
  Register(registry);
  platform::ContentLoader loader(engine, registry, content.Dir());
  std::string error;
  if (!loader.LoadBuild(error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    if (!engine.Scenes().LoadNow("Big")) state.SkipWithError("the scene was refused");
    // The first tick after a load is kept out of the load's time.
    state.PauseTiming();
    engine.Tick(1.0f / 60.0f);  // Start runs, as it would in the game
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContentLoadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
