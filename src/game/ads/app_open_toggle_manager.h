// AppOpenToggleManager: asks for an app-open ad whenever the app regains focus, unless a
// mediation full-screen ad is on screen; also runs the optional focus timer.
#pragma once

#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"

// Persistent singleton, registered on its first frame (a later copy destroys its object); reached
// through AppOpenToggleManager::Find(engine). The mediation controller sets timerIsRunning again
// when an app-open ad loads or fails to.
class AppOpenToggleManager : public SingletonDoNotDestroy<AppOpenToggleManager> {
 public:
  bool IsTimeBased = false;  // run the focus timer
  float duration = 60.0f;    // seconds
  float timeRemaining = 0.0f;
  bool timerIsRunning = true;
  platform::Ref<platform::Text> timerText;  // optional mm:ss of timeRemaining
  bool Is_AppOpen_Shown = false;

  void Awake() override {}  // registers on the first frame, not on creation
  void Start() override;
  void Update() override;  // the focus timer
  void OnApplicationFocus(bool focused) override;

  void UpdateTimerText();

  static void Describe(platform::ClassBuilder<AppOpenToggleManager>& b);

 private:
  bool Registered() const { return Find(GetEngine()) == this; }
};
