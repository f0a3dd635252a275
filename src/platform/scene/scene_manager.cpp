/*
 * Turns a scene name into a build function and replaces the active scene with what it builds.
 * LoadScene and LoadSceneAsync only resolve the name and store a single pending request, which
 * ApplyPending carries out later; LoadNow activates at once. A name that cannot be resolved leaves
 * the current scene and an earlier request as they were. All paths end in Activate, which destroys
 * the old objects before building new ones.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <exception>

#include "platform/engine.h"

namespace platform {

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::RegisterBuilder(const std::string& name, SceneBuild build) {
  builders_[name] = std::move(build);
}

// A registered builder wins and needs no entry in the build list; other names must be listed
// before source_ is asked.
bool SceneManager::Resolve(const std::string& name, SceneBuild& build) {
  if (auto it = builders_.find(name); it != builders_.end()) {
    build = it->second;
    return true;
  }
  if (BuildIndexOf(name) < 0) {
    engine_.GetLog().Error("Scene '" + name + "' cannot be loaded: it is not in the build list");
    return false;
  }
  if (!source_) {
    engine_.GetLog().Error("Scene '" + name + "' cannot be loaded: no scene source");
    return false;
  }
  std::string error;
  std::optional<SceneBuild> b = source_(name, error);
  if (!b) {
    engine_.GetLog().Error("Scene '" + name + "' was refused: " + error);
    return false;
  }
  build = std::move(*b);
  return true;
}

bool SceneManager::LoadScene(const std::string& name) {
  SceneBuild build;
  if (!Resolve(name, build)) return false;
  pending_ =
      std::make_unique<Pending>(Pending{name, BuildIndexOf(name), std::move(build), nullptr, 0});
  return true;
}

const std::string* SceneManager::NameAt(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())) {
    return &buildList_[static_cast<std::size_t>(buildIndex)];
  }
  engine_.GetLog().Error("Scene with build index " + std::to_string(buildIndex) +
                         " cannot be loaded: the build list has " +
                         std::to_string(buildList_.size()) + " scenes");
  return nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
  const std::string* name = NameAt(buildIndex);
  return name && LoadScene(*name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  SceneBuild build;
  if (!Resolve(name, build)) {
    op->failed = true;
    return op;
  }
  if (pending_ && pending_->op) pending_->op->failed = true;  // superseded
  pending_ = std::make_unique<Pending>(
      Pending{name, BuildIndexOf(name), std::move(build), op, backgroundFrames_});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (const std::string* name = NameAt(buildIndex)) return LoadSceneAsync(*name);
  // Callers get an operation marked failed instead of null, so they can poll the result either
  // way.
  auto op = std::make_shared<AsyncOperation>();
  op->failed = true;
  return op;
}

bool SceneManager::LoadNow(const std::string& name) {
  SceneBuild build;
  if (!Resolve(name, build)) return false;
  // Cleared before activation: an older request cannot replace this scene later, while one made
  // during the build is kept.
  pending_.reset();
  Activate(name, build);
  return true;
}

void SceneManager::ApplyPending() {
  if (!pending_) return;
  if (pending_->op) {
    if (pending_->framesLeft > 0) {
      --pending_->framesLeft;
      // With 3 background frames the calls report 0.3, 0.6 and 0.9, and the fourth may activate.
      const float done = 1.0f - static_cast<float>(pending_->framesLeft) /
                                    static_cast<float>(std::max(1, backgroundFrames_));
      pending_->op->progress = std::min(0.9f, 0.9f * done);
      return;
    }
    if (!pending_->op->allowSceneActivation) {
      // Progress holds at 0.9 and the request stays pending until activation is allowed.
      pending_->op->progress = 0.9f;
      return;
    }
  }
  // Taken out first so that a load requested while building lands in an empty pending_ and waits
  // for the next call.
  std::unique_ptr<Pending> p = std::move(pending_);
  Activate(p->name, p->build);
  if (p->op) {
    p->op->progress = 1.0f;
    p->op->isDone = true;
  }
}

void SceneManager::Activate(const std::string& name, const SceneBuild& build) {
  engine_.DestroySceneObjects();
  // The new scene and its handle are set before building, so the build function already runs under
  // them.
  active_ = Scene{nextHandle_++, name, BuildIndexOf(name)};
  engine_.SetCurrentSceneHandle(active_.handle);
  engine_.GetLog().Info("Scene loaded: " + name);
  engine_.BeginConstruct();
  try {
    if (build) build(engine_);
  } catch (const std::exception& e) {
    // A std::exception is logged and goes no further, so EndConstruct still runs and the scene
    // stays active with whatever was built.
    engine_.GetLog().Error("Scene '" + name + "' failed while building: " + e.what());
  }
  engine_.EndConstruct();
}

}  // namespace platform
