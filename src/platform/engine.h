// Engine: owns the world of scene objects and every engine subsystem, and runs the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/render/assets.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/signal.h"
#include "platform/scene/templates.h"
#include "platform/time/delayed_calls.h"
#include "platform/time/routine.h"
#include "platform/time/time.h"

namespace platform {

class PhysicsWorld;
class TweenManager;
class Input;
class UiSystem;
class AudioSystem;
class Application;
class Random;
class Prefs;
class MainThreadQueue;
class Screen;
class ComponentRegistry;
class Camera;
class Settings;

// Options for a new engine.
struct EngineOptions {
  std::string dataFolder;  // empty: no preferences store until one is opened
  bool echoLog = true;
  std::uint32_t randomSeed = 0;  // 0: seeded from the clock
};

// The steps of one frame, in order (Tick runs them; tests observe them).
enum class FrameStep {
  ApplySceneLoad,
  AdvanceTime,
  Audio,
  Input,
  Start,
  Update,
  Physics,
  Routines,
  DelayedCalls,
  Tweens,
  DestroyQueue,
};

// The headless engine: scene objects, lifecycle, time, and the subsystems. One per game run or
// test; nothing in it is global.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame of dt real seconds (see FrameStep for the order).
  void Tick(float dt);
  // Observer of frame steps (tests pin the order with it).
  void SetStepObserver(std::function<void(FrameStep)> observer) {
    stepObserver_ = std::move(observer);
  }

  // --- objects ---------------------------------------------------------------------------------
  // A new object in the active scene (or under parent). Awake/OnEnable of components added to it
  // run at once while it is active.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Instantiates a template; components wake once the whole tree is built.
  SceneObject* Instantiate(const Template& t, const InstantiateOptions& options = {});
  SceneObject* Instantiate(const std::string& templateName, const InstantiateOptions& options = {});
  // Builds an object tree with lifecycle calls held back until build returns (scene loading).
  SceneObject& Construct(std::string name, SceneObject* parent,
                         const std::function<void(SceneObject&)>& build);
  // Deferred destroy (end of frame).
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Destroys at once (scene unload, tests).
  void DestroyImmediate(SceneObject* object);
  // Destroys every object, persistent ones included, with the usual callbacks.
  void DestroyAll();
  // Keeps a root object (and its children) alive across scene loads.
  void DontDestroyOnLoad(SceneObject* object);

  // Roots of the loaded scenes and of the persistent set, in creation order.
  std::vector<SceneObject*> RootObjects() const;
  // Finds a live object by path from a root ("Canvas/Panel/Button"); a leading '@' is ignored.
  SceneObject* FindByPath(std::string_view path) const;
  // The first object with this name, active ones only.
  SceneObject* Find(std::string_view name) const;
  // The first component of type T on an active object (or any object with includeInactive).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::size_t ObjectCount() const;
  // Calls fn for every live object in creation order.
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

  // --- subsystems ------------------------------------------------------------------------------
  Log& GetLog() { return log_; }
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  SceneManager& Scenes() { return scenes_; }
  Layers& GetLayers() { return layers_; }
  TemplateLibrary& Templates() { return templates_; }
  AssetLibrary& Assets() { return assets_; }
  RoutineScheduler& Routines() { return routines_; }
  DelayedCalls& Calls() { return calls_; }
  PhysicsWorld& Physics() { return *physics_; }
  TweenManager& Tweens() { return *tweens_; }
  Input& GetInput() { return *input_; }
  UiSystem& Ui() { return *ui_; }
  AudioSystem& Audio() { return *audio_; }
  Screen& GetScreen() { return *screen_; }
  Application& App() { return *app_; }
  Random& GetRandom() { return *random_; }
  // Callbacks posted from any thread run here on the main thread, in frame step 3.
  MainThreadQueue& MainThread() { return *mainThread_; }
  // Configuration values (content settings with the data folder's settings over them).
  Settings& GetSettings() { return *settings_; }
  // The preferences store; null until OpenPrefs (or SetPrefs) was called.
  Prefs* GetPrefs() { return prefs_.get(); }
  void SetPrefs(std::unique_ptr<Prefs> prefs);
  const std::string& DataFolder() const { return options_.dataFolder; }
  // Cameras that are enabled on active objects, in creation order.
  std::vector<Camera*>& LiveCameras() { return liveCameras_; }

  // --- run-wide state ----------------------------------------------------------------------------
  // The engine's one T (game record, save-file binding, log settings, singleton slots): made
  // with T's default constructor on first use and destroyed with the engine, after every object,
  // newest first. Two engines never share one.
  template <class T>
  T& Context();
  // The engine's T, or null when nothing asked for it yet.
  template <class T>
  T* FindContext() const;

  // Application focus and pause, delivered to every live component.
  void ForEachLiveComponent(const std::function<void(Component&)>& fn);
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  // Raised by SetPaused once every component has heard of it, for the services that follow the
  // application to the background and back (the local ad network's app-state notice).
  Signal<bool>& PauseChanged() { return pauseChanged_; }

 private:
  // Lifecycle bookkeeping for the scene classes: objects take their ids and report their
  // components, components report enabling, the scene manager swaps scenes.
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;
  void OnComponentAdded(Component& c, bool hasUpdate);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void SetCurrentSceneHandle(int handle) { currentScene_ = handle; }
  // Holds back lifecycle calls of objects created until the matching EndConstruct (scene loads).
  void BeginConstruct();
  void EndConstruct();
  void DestroySceneObjects();
  std::uint64_t NextObjectId() { return nextObjectId_++; }

  void Step(FrameStep step);
  void RunStarts();
  void RunUpdates();
  void FlushDestroyQueue();
  void DestroyNow(SceneObject* object);
  void DestroyComponentNow(Component* c);
  void Wake(SceneObject& root);
  void Compact();

  EngineOptions options_;
  Log log_;
  Time time_;
  Layers layers_;
  TemplateLibrary templates_;
  AssetLibrary assets_;
  RoutineScheduler routines_;
  DelayedCalls calls_;
  SceneManager scenes_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<MainThreadQueue> mainThread_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Prefs> prefs_;
  // Type-erased run-wide state, in creation order (destroyed newest first).
  struct ContextEntry {
    std::type_index type;
    std::shared_ptr<void> value;
  };
  std::vector<ContextEntry> contexts_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; null = destroyed
  std::vector<Component*> updatables_;                 // creation order; null = destroyed
  std::vector<Component*> pendingStart_;
  std::vector<Camera*> liveCameras_;
  std::vector<SceneObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<SceneObject*> releaseComponentsOf_;
  std::vector<SceneObject*> constructedRoots_;
  std::function<void(FrameStep)> stepObserver_;
  Signal<bool> pauseChanged_;
  std::uint64_t nextObjectId_ = 1;
  std::uint64_t nextComponentOrder_ = 1;
  std::size_t deadObjects_ = 0;
  std::size_t deadUpdatables_ = 0;
  int currentScene_ = 0;
  int constructDepth_ = 0;
};

template <class T>
T& Engine::Context() {
  if (T* found = FindContext<T>()) return *found;
  auto value = std::make_shared<T>();
  T& out = *value;
  contexts_.push_back(ContextEntry{std::type_index(typeid(T)), std::move(value)});
  return out;
}

template <class T>
T* Engine::FindContext() const {
  for (const auto& entry : contexts_) {
    if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.value.get());
  }
  return nullptr;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!o || o->IsDestroyed()) continue;
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (!o || o->IsDestroyed()) continue;
    if (!includeInactive && !o->ActiveInHierarchy()) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace platform
