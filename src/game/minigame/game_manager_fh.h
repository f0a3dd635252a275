// GameManagerFH: the evidence hunt — the shown level, the strip of items to find, the finds, the
// countdown's end, the level reward and the way back to the gameplay scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace platform {
struct AudioClip;
struct Template;
}  // namespace platform

class HiddenObject;
class SoundManager;
class PanZoom;

// The scene singleton of the hunt scene. Instance(engine) takes the registered one, else the
// first live one in the scene; with none it logs "Can't find instance of GameManager!" and
// returns null, and the caller does nothing.
class GameManagerFH : public Singleton<GameManagerFH> {
 public:
  // Where the hunt stands.
  enum class Status : int { Playing = 0, TimeUp = 1, Win = 2 };
  using Action = std::function<void()>;

  static constexpr const char* LevelKey = "CurrentLevel";

  std::vector<platform::Ref<platform::SceneObject>> levels;
  int currentLevelIndex = 0;
  platform::Ref<PanZoom> Cam_PanZoom;
  const platform::AudioClip* objectFound = nullptr;
  const platform::AudioClip* objectCollect = nullptr;
  float m_AnimationDelay = 0.5f;
  bool isUsingName = false;
  Status m_Status = Status::Playing;
  int m_AmountOfHiddenList = 5;
  std::vector<platform::Ref<HiddenObject>> m_HiddenObjects;  // the pool: not listed yet
  std::vector<platform::Ref<HiddenObject>> m_HiddenList;     // one per list entry
  int m_FoundedIndex = 0;
  std::vector<platform::Ref<platform::Image>> m_HiddenUI;  // the list entries
  // What a list entry is made from: an image with children "Image" and "Text" and a UiObject.
  const platform::Template* m_ListEntryTemplate = nullptr;
  platform::Ref<platform::SceneObject> m_UIParent;  // holds the entries; has a grid layout
  platform::Ref<platform::SceneObject> LoadingPanel;
  platform::Ref<platform::Image> FillImg;
  float TimeToLoad = 0.0f;
  platform::Ref<platform::SceneObject> CompletePanel;
  platform::Ref<platform::SceneObject> BottomButtons;
  // The double-reward button inside BottomButtons; hidden once a double has been paid.
  platform::Ref<platform::SceneObject> DoubleRewardBtn;
  platform::Ref<platform::Text> LvlMoneyTxt;
  platform::Ref<platform::Text> LvlStarsTxt;
  // Shown when the countdown ends (or the level cannot be played): try again, or back.
  platform::Ref<platform::SceneObject> TimeUpPanel;
  // The hint button; hidden once the hunt is over.
  platform::Ref<platform::SceneObject> HintBtn;
  int CashReward = 0;
  int StarReward = 0;
  int Money = 0;  // reward of the current win
  int Stars = 0;

  static GameManagerFH* Instance(platform::Engine& engine);

  void Awake() override;  // registers itself
  void Start() override;  // starts the hunt

  // --- the hunt
  // -----------------------------------------------------------------------------------
  void LoadLevel();
  void GetHiddenObjects();
  // True while items can be found: the hunt started, is still being played and its last item
  // has not been found.
  bool CanFind() const;
  // True while the countdown should run (the same as CanFind).
  bool CountdownRunning() const { return CanFind(); }
  bool ExistInCurrentList(const std::string& objectName);
  void RemoveHiddenFromList(HiddenObject& removedObject);
  void MoveToUI(HiddenObject* removedObject, platform::RectTransform* uiTarget, Action callback);
  bool CheckWin() const;
  void CheckStatus();
  void LevelComplete();

  // --- rewards and buttons --------------------------------------------------------------------
  void WatchVideo_To_Hint();
  void GetHint();
  void WatchVideo_DoubleReward();
  void DoubleReward();
  void CompleteOk();
  // Plays the same level again (the index only moves on a win).
  void RetryLevel();
  void ShowLoadingPanel(bool closeloading, Action initializeMission);
  void PlayObjectCollect();
  void DisableUiObject(int index, float delay);

  static void Describe(platform::ClassBuilder<GameManagerFH>& b);

 private:
  void CannotPlay(const std::string& error);
  void ShowEntry(std::size_t index, const HiddenObject& item);
  void TakeEntry(std::size_t entry, HiddenObject& found);
  void AfterFind(std::size_t entry);
  void RefreshEntry(std::size_t entry);
  void ShowTimeUp();
  void ShowFigure(const platform::Ref<platform::Text>& label, bool showParent, bool iscash,
                  int from, int to, Action then);
  void ShowRewardCount(int moneyFrom, int starsFrom);
  void PlayOnce(const platform::AudioClip* clip);
  void PlaySound(const platform::AudioClip* SoundManager::*clip);
  platform::Routine ShowLoading(bool closeloading, Action initializeMission);
  Action Guarded(Action fn);

  bool started_ = false;    // the level is shown and its list filled
  bool lastFound_ = false;  // the last item was tapped; the win follows
  bool rewardPaid_ = false;
  bool doubled_ = false;
};
