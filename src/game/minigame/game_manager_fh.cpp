// The evidence hunt's controller: its registration, the hunt's start, the list of items to find
// and the finds. The end of the hunt (win, time up, reward, hint, loading) is in
// game_manager_fh_result.cpp.
#include "game/minigame/game_manager_fh.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/ads/ads_calling_manager.h"
#include "game/app/sound_manager.h"
#include "game/minigame/background_scaler.h"
#include "game/minigame/hidden_object.h"
#include "game/minigame/hunt_dump_section.h"
#include "game/minigame/pan_zoom.h"
#include "game/minigame/ui_object.h"
#include "game/persistence/progress_keys.h"
#include "platform/app/random.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kGrowBy = 0.15f;
constexpr float kFoundScale = 0.5f;
constexpr float kEntryGrowScale = 1.5f;
constexpr float kBannerDelay = 0.5f;

platform::SceneObject* ChildOf(const platform::Ref<platform::Image>& entry, const char* name) {
  return entry ? entry->Object().Find(name) : nullptr;
}

}  // namespace

GameManagerFH* GameManagerFH::Instance(platform::Engine& engine) {
  platform::Ref<GameManagerFH>& slot = Slot(engine);
  if (GameManagerFH* live = slot.Get()) return live;
  for (GameManagerFH* candidate : engine.FindObjectsOfType<GameManagerFH>()) {
    if (candidate->Object().IsDestroyQueued()) continue;  // a copy on its way out
    slot.Reset(candidate);
    return candidate;
  }
  engine.GetLog().Error("Can't find instance of GameManager!");
  return nullptr;
}

void GameManagerFH::Awake() {
  Slot(GetEngine()).Reset(this);
  OfferHuntDumpSection(*this);  // what the automation runner's dumps show of the hunt
}

// --- start ---------------------------------------------------------------------------------------

void GameManagerFH::Start() {
  platform::Engine& engine = GetEngine();
  m_Status = Status::Playing;
  if (levels.empty()) {
    CannotPlay("EvidenceHunt: the scene has no levels");
  } else {
    LoadLevel();
    if (BackgroundScaler* scaler = engine.FindObjectOfType<BackgroundScaler>()) {
      scaler->FitToScreen();
      if (Cam_PanZoom) Cam_PanZoom->SetBgCalculateBound(&scaler->Object());
    }
    GetHiddenObjects();
  }
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlayBg();
  Ads_Calling_Manager::HideMediumBanner1(engine);
  Ads_Calling_Manager::HideMediumBanner2(engine);
  InvokeUnscaled(
      [this] {
        Ads_Calling_Manager::ShowBanner1(GetEngine());
        Ads_Calling_Manager::ShowBanner2(GetEngine());
      },
      kBannerDelay);
}

// The stored index picks the level; one outside the levels plays the first (the stored value
// stays as it is). An index just past the last is what an older game stored after winning the
// last level; anything else outside is worth a warning.
void GameManagerFH::LoadLevel() {
  platform::Engine& engine = GetEngine();
  const int count = static_cast<int>(levels.size());
  const int stored = PrefInt(engine, LevelKey, 0);
  currentLevelIndex = stored;
  if (stored < 0 || stored >= count) {
    if (stored < 0 || stored > count) {
      GetLog().Warning("EvidenceHunt: the stored level " + std::to_string(stored) +
                       " is outside the " + std::to_string(count) + " levels; playing level 0");
    }
    currentLevelIndex = 0;
  }
  for (const platform::Ref<platform::SceneObject>& level : levels) {
    if (level) level->SetActive(false);
  }
  if (count > 0 && levels[currentLevelIndex]) levels[currentLevelIndex]->SetActive(true);
}

// The hunt cannot be played: the error is logged and the time-up panel lets the player leave.
void GameManagerFH::CannotPlay(const std::string& error) {
  GetLog().Error(error);
  ShowTimeUp();
}

void GameManagerFH::GetHiddenObjects() {
  m_HiddenObjects.clear();
  m_HiddenList.clear();
  m_HiddenUI.clear();
  for (HiddenObject* item : GetEngine().FindObjectsOfType<HiddenObject>()) {
    if (!item->Object().IsDestroyQueued()) m_HiddenObjects.emplace_back(item);
  }
  if (m_ListEntryTemplate == nullptr) {
    CannotPlay("EvidenceHunt: the list-entry template (m_ListEntryTemplate) is not set");
    return;
  }
  if (!m_UIParent) {
    CannotPlay("EvidenceHunt: the list's parent (m_UIParent) is not set");
    return;
  }
  if (m_HiddenObjects.empty()) {
    CannotPlay("EvidenceHunt: level " + std::to_string(currentLevelIndex) + " has no items");
    return;
  }
  // A level with fewer items than entries lists as many as it has.
  const std::size_t entries =
      std::min(static_cast<std::size_t>(std::max(m_AmountOfHiddenList, 0)), m_HiddenObjects.size());
  platform::Random& random = GetEngine().GetRandom();
  for (std::size_t i = 0; i < entries; ++i) {
    platform::SceneObject* entry = GetEngine().Instantiate(
        *m_ListEntryTemplate, platform::InstantiateOptions{.parent = m_UIParent.Get()});
    if (entry == nullptr) {
      CannotPlay("EvidenceHunt: the list entry could not be made");
      return;
    }
    const int pick = random.Range(0, static_cast<int>(m_HiddenObjects.size()));
    m_HiddenList.push_back(m_HiddenObjects[static_cast<std::size_t>(pick)]);
    m_HiddenObjects.erase(m_HiddenObjects.begin() + pick);
    m_HiddenUI.emplace_back(entry->GetComponent<platform::Image>());
    if (!m_HiddenUI.back()) GetLog().Error("EvidenceHunt: a list entry has no Image");
    if (const HiddenObject* item = m_HiddenList.back().Get()) ShowEntry(i, *item);
  }
  started_ = true;
}

// An entry shows its item's picture, or its name with isUsingName.
void GameManagerFH::ShowEntry(std::size_t index, const HiddenObject& item) {
  platform::SceneObject* image = ChildOf(m_HiddenUI[index], "Image");
  platform::SceneObject* text = ChildOf(m_HiddenUI[index], "Text");
  if (isUsingName) {
    if (image != nullptr) image->SetActive(false);
    if (platform::Text* label = text != nullptr ? text->GetComponent<platform::Text>() : nullptr)
      label->text = item.m_ObjectName;
    return;
  }
  if (text != nullptr) text->SetActive(false);
  if (platform::Image* picture =
          image != nullptr ? image->GetComponent<platform::Image>() : nullptr)
    picture->sprite = item.GetSprite();
}

// --- finds ---------------------------------------------------------------------------------------

bool GameManagerFH::CanFind() const {
  return started_ && !lastFound_ && m_Status == Status::Playing;
}

// Items are matched by name: the first listed entry of that name whose item is still to be
// found. An entry whose find is under way no longer counts, so one find never takes two
// entries' items and two quick finds never share an entry.
bool GameManagerFH::ExistInCurrentList(const std::string& objectName) {
  for (std::size_t i = 0; i < m_HiddenList.size(); ++i) {
    const HiddenObject* item = m_HiddenList[i].Get();
    if (item != nullptr && item->m_CanDetect && item->m_ObjectName == objectName) {
      m_FoundedIndex = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// The tapped item takes the place of the entry it was found for; the item that stood there
// (another of the same name) takes the tapped one's place, in the list or in the pool. So each
// entry's item is the one found for it, and every item still to be found stays listed or pooled.
void GameManagerFH::TakeEntry(std::size_t entry, HiddenObject& found) {
  HiddenObject* listed = m_HiddenList[entry].Get();
  if (listed == &found) return;
  for (auto* place : {&m_HiddenList, &m_HiddenObjects}) {
    for (platform::Ref<HiddenObject>& slot : *place) {
      if (slot.Get() == &found) {
        slot = listed;
        m_HiddenList[entry] = &found;
        return;
      }
    }
  }
  m_HiddenList[entry] = &found;
}

void GameManagerFH::RemoveHiddenFromList(HiddenObject& removedObject) {
  // The entries keep their places from now on, whatever leaves the list.
  if (m_UIParent) {
    if (auto* grid = m_UIParent->GetComponent<platform::GridLayoutGroup>()) grid->SetEnabled(false);
  }
  PlayOnce(objectFound);
  const std::size_t entry = static_cast<std::size_t>(m_FoundedIndex);
  if (entry < m_HiddenList.size()) TakeEntry(entry, removedObject);
  // The find that empties the level wins it, even if the countdown ends during its flight.
  if (m_HiddenObjects.empty() && CheckWin()) lastFound_ = true;
  Action update = Guarded([this, entry] { AfterFind(entry); });
  platform::SceneObject* image =
      entry < m_HiddenUI.size() ? ChildOf(m_HiddenUI[entry], "Image") : nullptr;
  platform::RectTransform* target =
      image != nullptr ? platform::FindRectTransform(*image) : nullptr;
  if (target == nullptr) {
    GetLog().Warning("EvidenceHunt: list entry " + std::to_string(entry) + " has no \"Image\"");
    removedObject.Object().SetActive(false);
    update();
    return;
  }
  MoveToUI(&removedObject, target, std::move(update));
}

// The item grows, then flies to its entry, shrinking and fading; the list moves on as it leaves.
void GameManagerFH::MoveToUI(HiddenObject* removedObject, platform::RectTransform* uiTarget,
                             Action callback) {
  if (removedObject == nullptr || uiTarget == nullptr) return;
  platform::Engine& engine = GetEngine();
  platform::SceneObject* item = &removedObject->Object();
  platform::Vector3 point = item->Position();
  if (platform::Camera* camera = platform::Camera::Main(engine)) {
    const platform::Vector2 screen = uiTarget->ScreenRect().Center();
    const float depth = point.z - camera->Object().Position().z;
    const float itemZ = point.z;
    point = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    point.z = itemZ;
  }
  platform::SceneObject* outline = removedObject->outline.Get();
  if (outline != nullptr) outline->SetActive(true);
  const float delay = m_AnimationDelay;
  const platform::Vector3 grown = item->LocalScale() + platform::Vector3(kGrowBy);
  engine.Tweens()
      .Scale(*item, grown, kGrowSeconds)
      .OnComplete([&engine, item, outline, point, delay, callback] {
        engine.Tweens().Move(*item, point, 2.0f * delay).SetEase(platform::Ease::InOutQuad);
        for (platform::SceneObject* faded : {item, outline}) {
          auto* sprite =
              faded != nullptr ? faded->GetComponent<platform::SpriteRenderer>() : nullptr;
          if (sprite == nullptr) continue;
          engine.Tweens()
              .Fade(
                  *sprite, [sprite] { return sprite->GetColor(); },
                  [sprite](platform::Color c) { sprite->SetColor(c); }, 0.0f, delay)
              .SetDelay(delay);
        }
        engine.Tweens().Scale(*item, platform::Vector3(kFoundScale), delay);
        if (callback) callback();
      });
}

// The list after a find: the entry takes the next item of the pool, or, with the pool empty,
// is ticked off.
void GameManagerFH::AfterFind(std::size_t entry) {
  platform::Engine& engine = GetEngine();
  const float delay = m_AnimationDelay;
  platform::SceneObject* entryObject =
      entry < m_HiddenUI.size() && m_HiddenUI[entry] ? &m_HiddenUI[entry]->Object() : nullptr;
  if (platform::SceneObject* image =
          entry < m_HiddenUI.size() ? ChildOf(m_HiddenUI[entry], "Image") : nullptr) {
    engine.Tweens().Scale(*image, kEntryGrowScale, delay).SetDelay(delay);
  }
  if (m_HiddenObjects.empty()) {
    GetLog().Info("no more objects");
    if (UiObject* ui = entryObject != nullptr ? entryObject->GetComponent<UiObject>() : nullptr)
      ui->Done();
  } else if (entry < m_HiddenList.size()) {
    const int pick = engine.GetRandom().Range(0, static_cast<int>(m_HiddenObjects.size()));
    m_HiddenList[entry] = m_HiddenObjects[static_cast<std::size_t>(pick)];
    m_HiddenObjects.erase(m_HiddenObjects.begin() + pick);
    Invoke([this, entry] { RefreshEntry(entry); }, delay);
  }
  if (m_Status == Status::Playing && CheckWin()) {
    m_Status = Status::Win;
    CheckStatus();
  }
}

// The entry shows its new item: the picture settles back and changes (and the name, in the
// names mode).
void GameManagerFH::RefreshEntry(std::size_t entry) {
  if (entry >= m_HiddenList.size() || entry >= m_HiddenUI.size()) return;
  const HiddenObject* item = m_HiddenList[entry].Get();
  if (platform::SceneObject* image = ChildOf(m_HiddenUI[entry], "Image")) {
    GetEngine().Tweens().Scale(*image, 1.0f, m_AnimationDelay);
    if (auto* picture = image->GetComponent<platform::Image>(); picture && item)
      picture->sprite = item->GetSprite();
  }
  if (!isUsingName || item == nullptr) return;
  platform::SceneObject* text = ChildOf(m_HiddenUI[entry], "Text");
  if (auto* label = text != nullptr ? text->GetComponent<platform::Text>() : nullptr)
    label->text = item->m_ObjectName;
}

bool GameManagerFH::CheckWin() const {
  return std::none_of(
      m_HiddenList.begin(), m_HiddenList.end(),
      [](const platform::Ref<HiddenObject>& item) { return item && item->m_CanDetect; });
}

void GameManagerFH::PlayOnce(const platform::AudioClip* clip) {
  if (clip == nullptr) return;
  if (auto* source = GetComponent<platform::AudioSource>()) source->PlayOneShot(clip);
}

void GameManagerFH::PlayObjectCollect() {
  PlayOnce(objectCollect);
}

void GameManagerFH::DisableUiObject(int index, float delay) {
  Invoke(
      [this, index] {
        if (index < 0 || static_cast<std::size_t>(index) >= m_HiddenUI.size()) return;
        if (m_HiddenUI[static_cast<std::size_t>(index)])
          m_HiddenUI[static_cast<std::size_t>(index)]->Object().SetActive(false);
      },
      delay);
}

GameManagerFH::Action GameManagerFH::Guarded(Action fn) {
  if (!fn) return {};
  return [self = platform::Ref<GameManagerFH>(this), fn = std::move(fn)] {
    if (self) fn();
  };
}

void GameManagerFH::Describe(platform::ClassBuilder<GameManagerFH>& b) {
  b.Field("levels", &GameManagerFH::levels)
      .Field("Cam_PanZoom", &GameManagerFH::Cam_PanZoom)
      .Field("objectFound", &GameManagerFH::objectFound)
      .Field("objectCollect", &GameManagerFH::objectCollect)
      .Field("m_AnimationDelay", &GameManagerFH::m_AnimationDelay, {0.0, 60.0})
      .Field("isUsingName", &GameManagerFH::isUsingName)
      .Field("m_AmountOfHiddenList", &GameManagerFH::m_AmountOfHiddenList, {1.0, 100.0})
      .Field("m_ListEntryTemplate", &GameManagerFH::m_ListEntryTemplate)
      .Field("m_UIParent", &GameManagerFH::m_UIParent)
      .Field("LoadingPanel", &GameManagerFH::LoadingPanel)
      .Field("FillImg", &GameManagerFH::FillImg)
      .Field("TimeToLoad", &GameManagerFH::TimeToLoad, {0.0, 60.0})
      .Field("CompletePanel", &GameManagerFH::CompletePanel)
      .Field("BottomButtons", &GameManagerFH::BottomButtons)
      .Field("DoubleRewardBtn", &GameManagerFH::DoubleRewardBtn)
      .Field("LvlMoneyTxt", &GameManagerFH::LvlMoneyTxt)
      .Field("LvlStarsTxt", &GameManagerFH::LvlStarsTxt)
      .Field("TimeUpPanel", &GameManagerFH::TimeUpPanel)
      .Field("HintBtn", &GameManagerFH::HintBtn)
      .Field("CashReward", &GameManagerFH::CashReward, {0.0, 1000000000.0})
      .Field("StarReward", &GameManagerFH::StarReward, {0.0, 1000000000.0});
  b.Method("WatchVideo_To_Hint", &GameManagerFH::WatchVideo_To_Hint)
      .Method("GetHint", &GameManagerFH::GetHint)
      .Method("WatchVideo_DoubleReward", &GameManagerFH::WatchVideo_DoubleReward)
      .Method("DoubleReward", &GameManagerFH::DoubleReward)
      .Method("CompleteOk", &GameManagerFH::CompleteOk)
      .Method("RetryLevel", &GameManagerFH::RetryLevel)
      .Method("PlayObjectCollect", &GameManagerFH::PlayObjectCollect);
}
