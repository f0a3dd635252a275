/*
 * Owns the scene objects and the subsystems, and drives them through a fixed order of steps in
 * each Tick. New objects enter through CreateObject; those made between BeginConstruct and
 * EndConstruct sleep until the outermost EndConstruct wakes them. Activation queues a component
 * for Start, and RunUpdates calls it once it has started. Destruction has two stages: objects and
 * components are first expired with their callbacks, and Compact frees their memory later, so raw
 * pointers held during a frame can still be tested with IsDestroyed.
 */
#include "platform/engine.h"

#include <algorithm>
#include <chrono>

#include "platform/app/application.h"
#include "platform/app/main_thread.h"
#include "platform/app/random.h"
#include "platform/app/settings.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"

namespace platform {

// Subsystems given *this are built while the engine is still incomplete, so their constructors can
// rely just on members made above them; ui_, for instance, does not exist yet when Input is built.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)), routines_(time_, log_), calls_(time_), scenes_(*this) {
  log_.SetEcho(options_.echoLog);
  app_ = std::make_unique<Application>(log_);
  if (!options_.dataFolder.empty()) app_->SetDataFolder(options_.dataFolder);
  // A seed of 0 asks for one taken from the clock; another value makes the random sequence
  // repeatable.
  const auto seed =
      options_.randomSeed != 0
          ? options_.randomSeed
          : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  random_ = std::make_unique<Random>(seed);
  mainThread_ = std::make_unique<MainThreadQueue>();
  settings_ = std::make_unique<Settings>();
  screen_ = std::make_unique<Screen>();
  physics_ = std::make_unique<PhysicsWorld>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  input_ = std::make_unique<Input>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
}

Engine::~Engine() {
  // Tear the world down with the usual callbacks while every subsystem is still alive.
  DestroyAll();
  objects_.clear();
  // Run-wide state goes after the objects that use it, newest first.
  while (!contexts_.empty()) contexts_.pop_back();
}

// Takes ownership and frees a store set earlier. The constructor makes none.
void Engine::SetPrefs(std::unique_ptr<Prefs> prefs) {
  prefs_ = std::move(prefs);
}

void Engine::DestroyAll() {
  // The size is read again on each turn, so objects that callbacks append during the teardown are
  // reached too.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (o && !o->parent_ && !o->IsDestroyed()) DestroyNow(o);
  }
  // The queues hold raw pointers that Compact would leave dangling, so they are emptied first.
  destroyObjects_.clear();
  destroyComponents_.clear();
  Compact();
}

// --- frame loop --------------------------------------------------------------------------------

void Engine::Step(FrameStep step) {
  if (stepObserver_) stepObserver_(step);
}

// Each step is announced to the observer before it runs. Scene loads come first, so objects of a
// new scene can get Start and Update in the same frame. The destroy queue comes last, so what was
// queued with Destroy still exists for the steps before it.
void Engine::Tick(float dt) {
  // Time never runs backwards; a negative dt counts as an empty frame.
  if (dt < 0) dt = 0;
  Step(FrameStep::ApplySceneLoad);
  scenes_.ApplyPending();

  Step(FrameStep::AdvanceTime);
  time_.Advance(dt);

  Step(FrameStep::Audio);
  audio_->Advance(time_.unscaledDeltaTime);

  Step(FrameStep::Input);
  mainThread_->Drain();
  input_->BeginFrame();
  ui_->Route();

  Step(FrameStep::Start);
  RunStarts();

  Step(FrameStep::Update);
  RunUpdates();

  Step(FrameStep::Physics);
  physics_->Step(time_.deltaTime);

  Step(FrameStep::Routines);
  routines_.Resume();

  Step(FrameStep::DelayedCalls);
  calls_.RunDue();

  Step(FrameStep::Tweens);
  tweens_->Advance();

  Step(FrameStep::DestroyQueue);
  FlushDestroyQueue();
}

void Engine::RunStarts() {
  // Components that become enabled during Start wait for the next frame.
  std::vector<Component*> batch;
  // Swapping leaves pendingStart_ empty, so components queued by a Start call land in the next
  // batch.
  batch.swap(pendingStart_);
  for (Component* c : batch) {
    // A component switched off and on before its Start is queued twice, and started_ stops the
    // second call. One that is not live is dropped here and queued again by ActivateComponent.
    if (!c || c->IsDestroyed() || c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
}

void Engine::RunUpdates() {
  // The count is fixed up front, so components added by an Update wait for the next frame. Access
  // is by index because such an addition may reallocate the list, and slots of destroyed
  // components are null.
  const std::size_t count = updatables_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updatables_[i];
    if (c && c->live_ && c->started_) c->Update();
  }
}

// --- lifecycle ---------------------------------------------------------------------------------

void Engine::OnComponentAdded(Component& c, bool hasUpdate) {
  c.order_ = nextComponentOrder_++;
  c.hasUpdate_ = hasUpdate;
  if (c.typeName_.empty()) c.typeName_ = "Component";
  if (hasUpdate) updatables_.push_back(&c);
}

// live_ and the Start entry are set before OnEnable, so a callback that disables or destroys the
// component finds its state complete, and DestroyComponentNow can clear the entry.
void Engine::ActivateComponent(Component& c) {
  c.live_ = true;
  if (!c.started_) pendingStart_.push_back(&c);
  c.OnEnable();
}

void Engine::DeactivateComponent(Component& c) {
  // Cleared before OnDisable, so destroying the component from within that callback does not call
  // OnDisable a second time.
  c.live_ = false;
  // Deactivating the object stops the component's routines; disabling the component alone does
  // not.
  if (!c.object_->ActiveInHierarchy() || c.object_->destroyQueued_) routines_.StopAll(&c);
  c.OnDisable();
}

// --- objects -----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *owned;
  objects_.push_back(std::move(owned));
  o.sceneHandle_ = parent ? parent->sceneHandle_ : currentScene_;
  if (parent) parent->AttachChild(&o, parent->children_.size());
  if (constructDepth_ > 0) {
    o.constructing_ = true;
    o.activeInHierarchy_ = false;
    // Listed just when the parent is not under construction itself; otherwise Wake reaches the
    // object through that parent.
    if (!parent || !parent->constructing_) constructedRoots_.push_back(&o);
  } else {
    o.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  }
  return o;
}

// While build runs, the depth is above zero, so what it creates stays inactive and gets its
// wake-up after the fields are set.
SceneObject& Engine::Construct(std::string name, SceneObject* parent,
                               const std::function<void(SceneObject&)>& build) {
  BeginConstruct();
  SceneObject& root = CreateObject(std::move(name), parent);
  build(root);
  EndConstruct();
  return root;
}

void Engine::BeginConstruct() {
  ++constructDepth_;
}

void Engine::EndConstruct() {
  // An EndConstruct without a matching begin is ignored, which keeps the depth from wrapping or
  // going negative.
  if (constructDepth_ == 0) return;
  // Nested constructions wake together: with two begins open, the first end lowers the depth from
  // 2 to 1 and returns, and the second wakes the roots.
  if (--constructDepth_ > 0) return;
  // Wake in creation order; waking may construct more (Awake instantiating), which wakes itself.
  std::vector<SceneObject*> roots;
  // The list is taken over first, so a construction started from a waking object fills a fresh one
  // and does not disturb this loop.
  roots.swap(constructedRoots_);
  for (SceneObject* r : roots) {
    // Waking an earlier root may have destroyed this one.
    if (!r->IsDestroyed()) Wake(*r);
  }
}

void Engine::Wake(SceneObject& root) {
  // The tree is no longer under construction and not yet active; activation wakes it.
  std::function<void(SceneObject&)> ready = [&](SceneObject& o) {
    o.constructing_ = false;
    o.activeInHierarchy_ = false;
    for (SceneObject* c : o.children_) ready(*c);
  };
  ready(root);
  // A root under an inactive parent must stay inactive; without a parent there is nothing above to
  // hold it back.
  root.RefreshActiveInHierarchy(root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

SceneObject* Engine::Instantiate(const Template& t, const InstantiateOptions& opt) {
  SceneObject& root = Construct(t.name, nullptr, [&](SceneObject& o) {
    // The tree is still asleep through these steps, so parent, place and active flag are settled
    // before it wakes. The place is set after SetParent, so it has the last word on position and
    // rotation. activeSelf_ can be written directly because nothing is active yet that would need
    // to be told.
    if (t.build) t.build(o);
    if (opt.parent) o.SetParent(opt.parent, opt.worldPositionStays);
    if (opt.hasPlace) o.SetPositionAndRotation(opt.position, opt.rotation);
    if (!opt.active) o.activeSelf_ = false;
  });
  return &root;
}

SceneObject* Engine::Instantiate(const std::string& name, const InstantiateOptions& opt) {
  const Template* t = templates_.Find(name);
  if (!t) {
    log_.Error("Unknown template '" + name + "'");
    return nullptr;
  }
  return Instantiate(*t, opt);
}

void Engine::Destroy(SceneObject* o) {
  // destroyQueued_ keeps a second request from adding the same pointer again.
  if (!o || o->IsDestroyed() || o->destroyQueued_) return;
  o->destroyQueued_ = true;
  destroyObjects_.push_back(o);
}

void Engine::Destroy(Component* c) {
  if (!c || c->IsDestroyed() || c->destroyQueued_) return;
  c->destroyQueued_ = true;
  destroyComponents_.push_back(c);
}

void Engine::DestroyImmediate(SceneObject* o) {
  // The memory is released at the end of the frame, so callers iterating the world stay safe.
  if (!o || o->IsDestroyed()) return;
  // Also valid for an object already queued by Destroy; FlushDestroyQueue later finds it destroyed
  // and skips it.
  DestroyNow(o);
}

// Runs in a fixed order: disable, stop routines, cancel delayed calls, OnDestroy, expire.
// OnDestroy is called just for components that were awoken.
void Engine::DestroyComponentNow(Component* c) {
  if (c->IsDestroyed()) return;
  if (c->live_) DeactivateComponent(*c);
  routines_.StopAll(c);
  calls_.CancelAll(c);
  if (c->awoken_) c->OnDestroy();
  c->Expire();
  if (c->hasUpdate_) {
    // The slot is set to null instead of erased, because RunUpdates may be walking the list by
    // index; deadUpdatables_ counts such gaps for Compact.
    auto it = std::find(updatables_.begin(), updatables_.end(), c);
    if (it != updatables_.end()) {
      *it = nullptr;
      ++deadUpdatables_;
    }
  }
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  if (!c->object_->destroyQueued_) releaseComponentsOf_.push_back(c->object_);
}

void Engine::DestroyNow(SceneObject* o) {
  if (o->IsDestroyed()) return;
  // Also makes DeactivateComponent stop the routines, since activeInHierarchy_ is still true at
  // that point.
  o->destroyQueued_ = true;
  // Disable the whole tree first (OnDisable, parent before children), then destroy children
  // before their parent.
  // By index: an OnDisable or OnDestroy may add components to the dying object; they go too.
  if (o->activeInHierarchy_) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.live_) DeactivateComponent(c);
    }
  }
  // A copy is needed because each child detaches itself from children_ as it dies. For P with
  // children A and B, P is disabled, then A is disabled and destroyed, then B, and last P's own
  // components are destroyed.
  const std::vector<SceneObject*> kids = o->children_;
  for (SceneObject* child : kids) DestroyNow(child);
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    DestroyComponentNow(o->components_[i].get());
  }
  o->activeInHierarchy_ = false;
  o->DetachFromParent();
  o->Expire();
  ++deadObjects_;
}

void Engine::FlushDestroyQueue() {
  // Destroying may queue more (OnDestroy handlers); keep going until the queue is empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Component*> comps;
    // The queue is swapped out before the callbacks run, so requests they make go into the emptied
    // queue and are handled by the next round.
    comps.swap(destroyComponents_);
    for (Component* c : comps) {
      // The component may have gone already, through DestroyImmediate on its object or an earlier
      // callback. Its memory is still there, as Compact runs after the loop.
      if (!c->IsDestroyed()) DestroyComponentNow(c);
    }
    std::vector<SceneObject*> objs;
    objs.swap(destroyObjects_);
    for (SceneObject* o : objs) {
      if (!o->IsDestroyed()) DestroyNow(o);
    }
  }
  Compact();
}

void Engine::Compact() {
  // Components stay owned by their (dead) object until the object's slot is freed here.
  if (deadUpdatables_ > 64 && deadUpdatables_ * 4 > updatables_.size()) {
    // Reached with more than 64 empty slots that make up over a quarter of the list: 65 of 259
    // gets here, 65 of 260 does not.
    updatables_.erase(std::remove(updatables_.begin(), updatables_.end(), nullptr),
                      updatables_.end());
    deadUpdatables_ = 0;
  }
  if (deadObjects_ > 0) {
    // Dead components must leave the update list before their memory goes.
    updatables_.erase(std::remove(updatables_.begin(), updatables_.end(), nullptr),
                      updatables_.end());
    deadUpdatables_ = 0;
    // remove_if keeps the survivors in order, so objects_ stays in creation order, which the
    // searches and RootObjects follow.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<SceneObject>& o) {
                                    return !o || o->IsDestroyed();
                                  }),
                   objects_.end());
    deadObjects_ = 0;
  }
  // Components destroyed on their own (their object lives on) are released too.
  if (!releaseComponentsOf_.empty()) {
    updatables_.erase(std::remove(updatables_.begin(), updatables_.end(), nullptr),
                      updatables_.end());
    deadUpdatables_ = 0;
    for (SceneObject* o : releaseComponentsOf_) {
      if (o->IsDestroyed()) continue;  // released with the object (never freed before this point)
      auto& v = o->components_;
      v.erase(std::remove_if(v.begin(), v.end(), [](const auto& c) { return c->IsDestroyed(); }),
              v.end());
    }
    releaseComponentsOf_.clear();
  }
}

void Engine::DontDestroyOnLoad(SceneObject* o) {
  if (!o) return;
  // Marking starts at the root even when o is a child, because DestroySceneObjects tests just the
  // root and takes its children along with it.
  SceneObject& root = o->Root();
  std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
    x.sceneHandle_ = SceneObject::kPersistentScene;
    for (SceneObject* c : x.children_) mark(*c);
  };
  mark(root);
}

void Engine::DestroySceneObjects() {
  // Visits roots alone, since DestroyNow handles the children. Objects created by callbacks during
  // the loop are appended and looked at as well.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject* o = objects_[i].get();
    if (o && !o->IsDestroyed() && !o->parent_ && !o->IsPersistent()) DestroyNow(o);
  }
  Compact();
}

std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_) {
    if (o && !o->IsDestroyed() && !o->parent_) out.push_back(o.get());
  }
  return out;
}

// Finds inactive objects too. "@Room/Door/Handle" loses its "@", looks for a root named "Room" and
// asks it for "Door/Handle"; if that fails, the next root of the same name is tried.
SceneObject* Engine::FindByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '@') path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o || o->IsDestroyed() || o->parent_ || o->name_ != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (SceneObject* hit = o->Find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

// Returns active objects only. A name with a slash is taken as a path, and the first object on
// that path is the one tested; a plain name matches at any depth, in creation order.
SceneObject* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    SceneObject* o = FindByPath(name);
    return o && o->ActiveInHierarchy() ? o : nullptr;
  }
  for (const auto& o : objects_) {
    if (o && !o->IsDestroyed() && o->ActiveInHierarchy() && o->name_ == name) return o.get();
  }
  return nullptr;
}

// Objects destroyed but not yet freed by Compact are not counted, while inactive ones are.
std::size_t Engine::ObjectCount() const {
  return static_cast<std::size_t>(std::count_if(
      objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->IsDestroyed(); }));
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  // Objects that fn creates are not visited. The second bound in the loop covers a list that
  // shrinks while fn runs.
  const std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
    if (objects_[i] && !objects_[i]->IsDestroyed()) fn(*objects_[i]);
  }
}

// live_ is tested just before each call, so a component disabled by an earlier callback is passed
// over.
void Engine::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
  ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    // By index: a callback may add components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      if (o.components_[i]->live_) fn(*o.components_[i]);
    }
  });
}

void Engine::SetFocus(bool focused) {
  ForEachLiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

// Components hear of the change first, then the subscribers of pauseChanged_.
void Engine::SetPaused(bool paused) {
  ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
  pauseChanged_.Emit(paused);
}

}  // namespace platform
