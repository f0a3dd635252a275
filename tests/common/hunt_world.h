// HuntWorld: a test with the evidence-hunt scene built in code (HuntScene), the game record
// loaded from the test's own folder, an in-memory preferences store, a 1920x1080 screen and the
// two stand-in ad controllers, which live across scene loads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/fake_ad_controllers.h"
#include "common/game_world.h"
#include "common/hunt_scene.h"
#include "game/persistence/progress_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/screen.h"

namespace crewtest {

class HuntWorld : public GameWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  HuntWorld() { Restart(); }
  void TearDown() override { engine->DestroyAll(); }

  // A new app on the same data folder, with the scene described by options (not loaded yet).
  void Restart(HuntOptions options = {}) {
    Launch();
    engine->SetPrefs(platform::Prefs::OpenInMemory(engine->GetLog()));
    engine->GetScreen().SetSize(1920, 1080);
    platform::SceneObject& ads = engine->CreateObject("Ads");
    engine->DontDestroyOnLoad(&ads);
    primaryAds = &ads.AddComponent<FakePrimaryAds>();
    mediationAds = &ads.AddComponent<FakeMediationAds>();
    scene = std::make_unique<HuntScene>(*engine, std::move(options));
  }
  // Loads the hunt scene and runs its first frame.
  void Open() { ASSERT_TRUE(scene->Open(kFrame)); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  GameManagerFH& Hunt() { return *scene->hunt; }
  HiddenObject* Item(const std::string& name) { return scene->Item(name, Level()); }
  std::size_t Level() const {
    for (std::size_t i = 0; i < scene->levels.size(); ++i) {
      if (scene->levels[i]->ActiveSelf()) return i;
    }
    return 0;
  }
  // A tap on an item where it is on the screen now.
  void Tap(const HiddenObject& item) { scene->TapAt(scene->ScreenOf(item)); }
  void Tap(const std::string& name) { Tap(*Item(name)); }
  // Taps the item and waits until its find has played out (the flight and the list update).
  void Find(const std::string& name) {
    Tap(name);
    Seconds(2.0f);
  }
  // The listed items' names, entry by entry.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const auto& item : Hunt().m_HiddenList) names.push_back(item ? item->m_ObjectName : "");
    return names;
  }
  // The list entries' objects, in their order.
  std::vector<platform::SceneObject*> Entries() {
    std::vector<platform::SceneObject*> entries;
    for (const auto& image : Hunt().m_HiddenUI) entries.push_back(&image->Object());
    return entries;
  }
  // A child of entry i ("Image", "Text", "Tick", "Particle").
  platform::SceneObject* EntryChild(std::size_t i, const char* name) {
    return Entries().at(i)->Find(name);
  }
  int StoredLevel() { return PrefInt(*engine, GameManagerFH::LevelKey, -1); }
  void StoreLevel(int index) { SavePrefInt(*engine, GameManagerFH::LevelKey, index); }
  bool Logged(const std::string& text) { return Log().Contains(text); }
  bool LoggedError(const std::string& text) {
    return Log().Contains(text, platform::LogLevel::Error);
  }

  std::unique_ptr<HuntScene> scene;
  FakePrimaryAds* primaryAds = nullptr;
  FakeMediationAds* mediationAds = nullptr;
};

}  // namespace crewtest
