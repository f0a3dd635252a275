// SceneManager: the build list, immediate and background scene loads, and the active scene.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;

// Fills a freshly created scene with its objects.
using SceneBuild = std::function<void(Engine&)>;
// Turns a scene name into its build, or returns nullopt and sets error (a refused scene).
using SceneSource =
    std::function<std::optional<SceneBuild>(const std::string& name, std::string& error)>;

// A loaded scene.
struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return handle > 0; }
};

// Progress of a background load.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool failed = false;
  bool allowSceneActivation = true;
};

// The engine's scene list and loads. Loads take effect at the start of a later frame.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& BuildList() const { return buildList_; }
  int BuildIndexOf(const std::string& name) const;
  // Scenes built in code (tests); they take precedence over the content source.
  void RegisterBuilder(const std::string& name, SceneBuild build);
  // Where scene files come from (the content loader).
  void SetSource(SceneSource source) { source_ = std::move(source); }
  // Frames a background load takes before it is ready (at least 1).
  void SetBackgroundLoadFrames(int frames) { backgroundFrames_ = frames < 1 ? 1 : frames; }

  // Immediate load: replaces the current scene at the start of the next frame. An unknown name
  // is logged as an error and the current scene stays. Returns false when refused at once.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Background load: the current scene runs on until the new one is ready.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads a scene right now (start-up and tests). Returns false when refused.
  bool LoadNow(const std::string& name);

  const Scene& ActiveScene() const { return active_; }
  bool IsLoading() const { return pending_ != nullptr; }

 private:
  friend class Engine;
  // Frame step 1: applies a load that became ready.
  void ApplyPending();

  struct Pending {
    std::string name;
    int buildIndex;
    SceneBuild build;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft;
  };
  bool Resolve(const std::string& name, SceneBuild& build);
  // The scene at a build index, or null (logged) when there is none.
  const std::string* NameAt(int buildIndex) const;
  void Activate(const std::string& name, const SceneBuild& build);

  Engine& engine_;
  std::vector<std::string> buildList_;
  std::map<std::string, SceneBuild> builders_;
  SceneSource source_;
  std::unique_ptr<Pending> pending_;
  Scene active_;
  int nextHandle_ = 1;
  int backgroundFrames_ = 2;
};

}  // namespace platform
